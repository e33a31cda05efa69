// The game's save in the browser: one record ("save") in the IndexedDB
// database "korvella", written in one transaction, so that a reload at any
// instant finds the old save or the new one. Saves set aside lie beside it
// as "save.bad", "save.2.bad", ... and are never overwritten. Nothing is
// made, not even the database, until the first write; forgetting deletes the
// database whole. Plain script, put before the game's code with --pre-js
// (Module.kvSaveStore), and loaded as it is by the browser test.
// Each call answers done(error, result) once: error a text or null.
var KvSaveStore = {
  database: 'korvella',
  store: 'saves',
  key: 'save',
  mostSetAside: 100,
  db: null,

  available: function() {
    try {
      return typeof indexedDB !== 'undefined' && !!indexedDB;
    } catch (e) {
      // Some browsers throw for storage a page is not allowed.
      return false;
    }
  },

  describe: function(error) {
    if (!error) return 'unknown error';
    return (error.name ? error.name + ': ' : '') + (error.message || String(error));
  },

  // Whether the database is there, without making it: false, true, or null
  // where the browser cannot tell (then opening tells).
  exists: function(done) {
    if (typeof indexedDB.databases !== 'function') return done(null);
    indexedDB.databases().then(function(list) {
      done(list.some(function(d) { return d.name === KvSaveStore.database; }));
    }, function() { done(null); });
  },

  // done(error, db): db null with no error where there is no database and
  // `make` is false. A database the opening would make is dropped again by
  // aborting its first upgrade.
  open: function(make, done) {
    if (KvSaveStore.db) return done(null, KvSaveStore.db);
    var opening = function() {
      var request;
      try {
        request = indexedDB.open(KvSaveStore.database, 1);
      } catch (e) {
        return done(KvSaveStore.describe(e), null);
      }
      var unmade = false;
      request.onupgradeneeded = function(event) {
        if (!make && event.oldVersion === 0) {
          unmade = true;
          request.transaction.abort();
          return;
        }
        var db = request.result;
        if (!db.objectStoreNames.contains(KvSaveStore.store)) db.createObjectStore(KvSaveStore.store);
      };
      request.onsuccess = function() {
        var db = request.result;
        // Another tab forgetting everything: this one lets go.
        db.onversionchange = function() {
          db.close();
          if (KvSaveStore.db === db) KvSaveStore.db = null;
        };
        KvSaveStore.db = db;
        done(null, db);
      };
      request.onerror = function(event) {
        if (event && event.preventDefault) event.preventDefault();
        if (unmade) return done(null, null);
        done(KvSaveStore.describe(request.error), null);
      };
    };
    if (make) return opening();
    KvSaveStore.exists(function(there) {
      if (there === false) return done(null, null);
      opening();
    });
  },

  // One transaction over the store: work(store, finish) makes its requests
  // and calls finish(result) where it has one; done(error, result) once the
  // transaction is on disk.
  transact: function(make, mode, work, done) {
    KvSaveStore.open(make, function(error, db) {
      if (error) return done(error, null);
      if (!db) return done(null, undefined);
      var tx;
      try {
        tx = db.transaction(KvSaveStore.store, mode, {durability: 'strict'});
      } catch (e) {
        return done(KvSaveStore.describe(e), null);
      }
      var result;
      var failure = null;
      tx.oncomplete = function() { done(failure, result); };
      tx.onabort = function() { done(failure || KvSaveStore.describe(tx.error), null); };
      work(tx.objectStore(KvSaveStore.store), function(value) { result = value; },
           function(why) { failure = why; tx.abort(); });
    });
  },

  asBytes: function(value) {
    if (value instanceof Uint8Array) return value;
    if (value instanceof ArrayBuffer) return new Uint8Array(value);
    if (typeof value === 'string') return new TextEncoder().encode(value);
    // Something no version of the game wrote: read as empty, and refused.
    return new Uint8Array(0);
  },

  // done(error, bytes): bytes null where nothing is kept.
  read: function(done) {
    KvSaveStore.transact(false, 'readonly', function(store, result) {
      var request = store.get(KvSaveStore.key);
      request.onsuccess = function() {
        result(request.result === undefined ? null : KvSaveStore.asBytes(request.result));
      };
    }, function(error, bytes) { done(error, bytes === undefined ? null : bytes); });
  },

  write: function(bytes, done) {
    KvSaveStore.transact(true, 'readwrite', function(store) {
      store.put(bytes, KvSaveStore.key);
    }, function(error) { done(error, null); });
  },

  setAsideName: function(n) { return n === 1 ? 'save.bad' : 'save.' + n + '.bad'; },

  same: function(a, b) {
    if (a.length !== b.length) return false;
    for (var i = 0; i < a.length; i++) if (a[i] !== b[i]) return false;
    return true;
  },

  // The save under the first free name set aside (or the name of the same
  // bytes kept before); done(error, name). With `copy` the save stays too.
  setAside: function(copy, done) {
    KvSaveStore.transact(false, 'readwrite', function(store, result, fail) {
      var kept = {};
      var saved = null;
      var cursor = store.openCursor();
      cursor.onsuccess = function() {
        var at = cursor.result;
        if (at) {
          if (at.key === KvSaveStore.key) saved = KvSaveStore.asBytes(at.value);
          else kept[at.key] = KvSaveStore.asBytes(at.value);
          return at.continue();
        }
        if (!saved) return fail('it is gone');
        var name = null;
        for (var key in kept) if (KvSaveStore.same(kept[key], saved)) name = key;
        for (var n = 1; !name && n <= KvSaveStore.mostSetAside; n++) {
          if (!(KvSaveStore.setAsideName(n) in kept)) {
            name = KvSaveStore.setAsideName(n);
            store.put(saved, name);
          }
        }
        if (!name) return fail(KvSaveStore.mostSetAside + ' saves are kept aside already');
        if (!copy) store.delete(KvSaveStore.key);
        result('IndexedDB "' + KvSaveStore.database + '", record "' + name + '"');
      };
    }, function(error, name) {
      done(error || (name === undefined ? 'it is gone' : null), name || null);
    });
  },

  // The whole database deleted, whatever it held.
  forget: function(done) {
    if (KvSaveStore.db) {
      KvSaveStore.db.close();
      KvSaveStore.db = null;
    }
    var request;
    try {
      request = indexedDB.deleteDatabase(KvSaveStore.database);
    } catch (e) {
      return done(KvSaveStore.describe(e), null);
    }
    request.onsuccess = function() { done(null, null); };
    request.onerror = function() { done(KvSaveStore.describe(request.error), null); };
  },
};
if (typeof Module !== 'undefined') Module['kvSaveStore'] = KvSaveStore;
