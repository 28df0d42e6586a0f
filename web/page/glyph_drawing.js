// The line-drawing and block characters of code page 437 drawn as rectangles on whole device
// pixels, so that frames join across cells at any size and device pixel ratio, whatever fonts
// the browser has.

// The arms of each box character: up, down, left, right; 0 none, 1 single, 2 double.
const BoxArms = {
  0xb3: '1100', 0xb4: '1110', 0xb5: '1120', 0xb6: '2210', 0xb7: '0210', 0xb8: '0120',
  0xb9: '2220', 0xba: '2200', 0xbb: '0220', 0xbc: '2020', 0xbd: '2010', 0xbe: '1020',
  0xbf: '0110', 0xc0: '1001', 0xc1: '1011', 0xc2: '0111', 0xc3: '1101', 0xc4: '0011',
  0xc5: '1111', 0xc6: '1102', 0xc7: '2201', 0xc8: '2002', 0xc9: '0202', 0xca: '2022',
  0xcb: '0222', 0xcc: '2202', 0xcd: '0022', 0xce: '2222', 0xcf: '1022', 0xd0: '2011',
  0xd1: '0122', 0xd2: '0211', 0xd3: '2001', 0xd4: '1002', 0xd5: '0102', 0xd6: '0201',
  0xd7: '2211', 0xd8: '1122', 0xd9: '1010', 0xda: '0101',
};

// The shades: how much of the foreground covers the background.
const ShadeCover = {0xb0: 0.25, 0xb1: 0.5, 0xb2: 0.75};

export function boxArms(code) {
  const arms = BoxArms[code];
  return arms === undefined ? null : {up: +arms[0], down: +arms[1], left: +arms[2], right: +arms[3]};
}

export function drawnByPage(code) {
  return code in BoxArms || code in ShadeCover || (code >= 0xdb && code <= 0xdf);
}

// The thickness of a line in a cell of this width, in device pixels.
export function lineThickness(cellWidth) { return Math.max(1, Math.round(cellWidth / 8)); }

// Where the lines crossing a span [start, start + size) lie: one single line, or the two of a
// double line (a line, a gap as wide, a line), each of thickness t.
function linePlaces(start, size, t) {
  const single = start + Math.floor((size - t) / 2);
  const first = start + Math.floor((size - 3 * t) / 2);
  return {single, double: [first, first + 2 * t]};
}

// The lines of one axis: the arms at its start and end (up and down, or left and right), the
// arms across it on either side, the span along it, where its lines lie across, and where the
// crossing lines lie along it. fill(alongFrom, alongTo, acrossFrom, acrossTo).
function drawAxis(first, second, sideA, sideB, along0, along1, across, crossing, t, fill) {
  const crossingStyle = Math.max(sideA, sideB);
  const crossesThrough = sideA === 2 && sideB === 2;
  // The crossing line nearest the start and the one nearest the end.
  const nearStart = crossingStyle === 2 ? crossing.double[0] : crossing.single;
  const nearEnd = crossingStyle === 2 ? crossing.double[1] : crossing.single;
  for (const [arm, opposite, atStart] of [[first, second, true], [second, first, false]]) {
    if (arm === 0) continue;
    const lines = arm === 1 ? [[across.single, 0]] : [[across.double[0], sideA], [across.double[1], sideB]];
    for (const [place, sideArm] of lines) {
      // 'through' the cell to the opposite arm, to the 'near' crossing line or the 'far' one.
      let reach;
      if (arm === 1) reach = opposite === 1 ? 'through' : crossesThrough ? 'near' : 'far';
      else reach = sideArm === 2 ? 'near' : opposite === 2 ? 'through' : 'far';
      let from = along0, to = along1;
      if (reach !== 'through') {
        if (atStart) to = (reach === 'near' ? nearStart : nearEnd) + t;
        else from = reach === 'near' ? nearEnd : nearStart;
      }
      fill(from, to, place, place + t);
    }
  }
}

// Draws the character `code` (one drawnByPage gives true for) in the cell [x0, x1) x [y0, y1)
// of device pixels, in the foreground colour over a background already painted.
export function drawGlyph(context, code, x0, y0, x1, y1, foreground) {
  const width = x1 - x0, height = y1 - y0;
  context.fillStyle = foreground;
  const arms = boxArms(code);
  if (arms !== null) {
    const t = lineThickness(width);
    const xs = linePlaces(x0, width, t), ys = linePlaces(y0, height, t);
    drawAxis(arms.up, arms.down, arms.left, arms.right, y0, y1, xs, ys, t,
             (from, to, acrossFrom, acrossTo) => context.fillRect(acrossFrom, from, acrossTo - acrossFrom, to - from));
    drawAxis(arms.left, arms.right, arms.up, arms.down, x0, x1, ys, xs, t,
             (from, to, acrossFrom, acrossTo) => context.fillRect(from, acrossFrom, to - from, acrossTo - acrossFrom));
    return;
  }
  if (code in ShadeCover) {
    context.globalAlpha = ShadeCover[code];
    context.fillRect(x0, y0, width, height);
    context.globalAlpha = 1;
    return;
  }
  const halfHeight = Math.floor(height / 2), halfWidth = Math.floor(width / 2);
  switch (code) {
    case 0xdb: context.fillRect(x0, y0, width, height); break;
    case 0xdc: context.fillRect(x0, y0 + halfHeight, width, height - halfHeight); break;
    case 0xdd: context.fillRect(x0, y0, halfWidth, height); break;
    case 0xde: context.fillRect(x0 + halfWidth, y0, width - halfWidth, height); break;
    case 0xdf: context.fillRect(x0, y0, width, halfHeight); break;
  }
}
