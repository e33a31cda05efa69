// The game's files arrive in packages (web/pack_assets.py), two for each
// picture set. The first holds what the menu needs, at the set this screen
// will use: it is fetched at once, beside the game's code, and written into
// the file system before the game starts. The rest is fetched once the menu
// is on screen (kv_web_fetch_rest), while the menu plays. Put before the
// game's code with --pre-js, so that the first fetch starts as the page runs
// this file.
var KvPackages = {
  root: '/assets',

  // As the engine will choose it (Platform::pickPictureSet), the menu
  // filling a phone's screen or upright in a desktop browser's window: the
  // sharp set past 1.5 device pixels a content unit. The page chooses it the
  // same way when it fetches the first package itself.
  pictureSet: function() {
    var canvas = Module['canvas'] || document.getElementById('canvas');
    var box = canvas.getBoundingClientRect();
    var ratio = window.devicePixelRatio || 1;
    var width = Math.max(1, Math.round(box.width * ratio));
    var height = Math.max(1, Math.round(box.height * ratio));
    var phone = !!(window.matchMedia && window.matchMedia('(pointer: coarse)').matches);
    var turned = phone && width > height;
    var unit = turned ? Math.min(width / 480, height / 320) : Math.min(width / 320, height / 480);
    return unit > 1.5 ? '2x' : '1x';
  },

  // Resolves with the package's bytes; progress(fraction) as they come.
  fetch: function(name, progress) {
    return fetch(name).then(function(response) {
      if (!response.ok) throw new Error('HTTP ' + response.status);
      if (!response.body || !response.body.getReader) {
        return response.arrayBuffer().then(function(buffer) { return new Uint8Array(buffer); });
      }
      var reader = response.body.getReader();
      var chunks = [];
      var received = 0;
      var total = 0;
      var join = function() {
        var bytes = new Uint8Array(received);
        var at = 0;
        chunks.forEach(function(chunk) { bytes.set(chunk, at); at += chunk.length; });
        chunks = [bytes];
        return bytes;
      };
      var pump = function() {
        return reader.read().then(function(step) {
          if (step.done) return join();
          chunks.push(step.value);
          received += step.value.length;
          if (!total && received >= 8) total = new DataView(join().buffer).getUint32(4, true);
          if (total) progress(Math.min(1, received / total));
          return pump();
        });
      };
      return pump();
    });
  },

  // Writes a package's files under the root.
  unpack: function(bytes) {
    var view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
    var magic = String.fromCharCode(bytes[0], bytes[1], bytes[2], bytes[3]);
    if (bytes.length < 12 || magic !== 'KVP1' || view.getUint32(4, true) !== bytes.length) {
      throw new Error('not a whole package');
    }
    var indexLength = view.getUint32(8, true);
    var index = JSON.parse(new TextDecoder().decode(bytes.subarray(12, 12 + indexLength)));
    var at = 12 + indexLength;
    // A file whose bytes came earlier in the package names that file.
    var written = {};
    index.files.forEach(function(entry) {
      var path = KvPackages.root + '/' + entry[0];
      FS.mkdirTree(path.substring(0, path.lastIndexOf('/')));
      var data = entry.length > 2 ? written[entry[2]] : bytes.subarray(at, at + entry[1]);
      if (!data || data.length !== entry[1]) throw new Error('no bytes for ' + entry[0]);
      FS.writeFile(path, data);
      written[entry[0]] = data;
      if (entry.length <= 2) at += entry[1];
    });
    return index.files.length;
  },

  // Loads a package into the file system; a package that cannot be had is
  // named, and the game goes on without its files (their placeholders show).
  load: function(name, progress) {
    return KvPackages.fetch(name, progress || function() {})
      .then(KvPackages.unpack)
      .then(function() { return true; }, function(error) {
        err('cannot load package "' + name + '" (' + error.message + '); its files will show placeholders');
        return false;
      });
  },
};

(function() {
  // The page fetched the first package already, where it could.
  var early = window.korvellaStart && window.korvellaStart.bytes ? window.korvellaStart : null;
  var set = early ? early.set : KvPackages.pictureSet();
  var name = 'start-' + set + '.data';
  // For the browser test: which picture set the first package was fetched at.
  window.korvellaStartSet = set;
  var fetched = early ? early.bytes : KvPackages.fetch(name, function() {});
  // Handled once the file system is ready, below; not an unhandled failure
  // meanwhile.
  fetched.catch(function() {});
  Module['preRun'] = [].concat(Module['preRun'] || []);
  Module['preRun'].push(function() {
    addRunDependency('korvella-start');
    fetched
      .then(KvPackages.unpack)
      .catch(function(error) {
        err('cannot load package "' + name + '" (' + error.message + '); the menu will show placeholders');
      })
      .then(function() { removeRunDependency('korvella-start'); });
  });

  // Once, from the game: progress(fraction) while the rest arrives, then
  // done() when its files are in place (or it could not be had). The rest
  // comes at the first package's picture set: the first package's table
  // lists that set's files alone.
  Module['kvFetchRest'] = function(progress, done) {
    KvPackages.load('rest-' + set + '.data', progress).then(function(loaded) {
      window.korvellaRestArrivedMs = performance.now();
      done();
      if (loaded) document.dispatchEvent(new Event('korvella-assets-arrived'));
    });
  };
})();
