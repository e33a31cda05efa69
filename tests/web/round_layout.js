// Where the game's pieces stand on a phone's page, for the browser tests:
// the content area letterboxed as the engine presents an upright scene, the
// canvas at twice its size, and the party round, which fills the screen: the
// screen in canvas units (never past half the content area beyond its
// edges), its ring of seats spread into the room, its card in the half away
// from the picked seat (party/party_round.cpp).
'use strict';

function contentToPage(x, y, page) {
  const scale = Math.min(page.width / 320, page.height / 480);
  return {
    x: (page.width - 320 * scale) / 2 + x * scale,
    y: (page.height - 480 * scale) / 2 + y * scale,
  };
}

function roundArea(page) {
  const scale = Math.min(page.width / 320, page.height / 480);
  const padX = Math.min((page.width - 320 * scale) / 2 / scale, 160) * 2;
  const padY = Math.min((page.height - 480 * scale) / 2 / scale, 240) * 2;
  return { x0: -padX, y0: -padY, x1: 640 + padX, y1: 960 + padY };
}

function seatPoint(seat, seats, area) {
  const halfWidth = 262 + (area.x1 - area.x0 - 640) / 2;
  const halfHeight = 340 + (area.y1 - area.y0 - 960) / 2;
  const turn = ((seat - 1) * 360 / seats) * Math.PI / 180;
  const r = 1 / Math.hypot(Math.sin(turn) / halfWidth, Math.cos(turn) / halfHeight);
  return { x: 320 + r * Math.sin(turn), y: 480 - r * Math.cos(turn) };
}

const cardButtonY = (seat, seats, area) =>
  (seatPoint(seat, seats, area).y < 480 ? area.y1 - 252 : area.y0 + 252) + 120;

module.exports = { contentToPage, roundArea, seatPoint, cardButtonY };
