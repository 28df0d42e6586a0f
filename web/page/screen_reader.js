// The screen for screen readers: its 25 rows as text, and a polite live region that tells what
// changed: a frame that appeared (a pop-up, a pull-down), with its title and text, and the
// highlighted item, which is the one run of cells in its own background colour in the newest
// frame, or on the top row while no frame is shown.
import {Columns, Rows} from './screen.js';

const TopLeft = new Set([0xda, 0xc9, 0xd5, 0xd6]);
const TopRight = new Set([0xbf, 0xbb, 0xb8, 0xb7]);
const BottomLeft = new Set([0xc0, 0xc8, 0xd4, 0xd3]);
const BottomRight = new Set([0xd9, 0xbc, 0xbe, 0xbd]);
const LeftSide = new Set([0xb3, 0xba, 0xc3, 0xcc, 0xc6, 0xc7]);

function isLineDrawing(code) { return code >= 0xb3 && code <= 0xda; }
function collapse(text) { return text.replace(/\s+/g, ' ').trim(); }

// The screen's bytes and glyphs, read cell by cell (0-based).
class Cells {
  constructor(bytes, glyphs) { this.bytes = bytes; this.glyphs = glyphs; }
  code(x, y) { return this.bytes[2 * (y * Columns + x)]; }
  background(x, y) { return (this.bytes[2 * (y * Columns + x) + 1] >> 4) & 0x07; }
  text(y, from, to, lineDrawingAsSpace = false) {
    let text = '';
    for (let x = from; x < to; ++x) {
      const code = this.code(x, y);
      text += lineDrawingAsSpace && isLineDrawing(code) ? ' ' : this.glyphs[code];
    }
    return text;
  }
}

// The frames on the screen: a top border from corner to corner (a title may stand in it), a
// left side down to a bottom corner, and the bottom right corner where both end.
export function findFrames(cells) {
  const frames = [];
  for (let top = 0; top < Rows - 2; ++top) {
    for (let left = 0; left < Columns - 2; ++left) {
      if (!TopLeft.has(cells.code(left, top))) continue;
      let right = left + 1;
      while (right < Columns && !TopRight.has(cells.code(right, top))) ++right;
      if (right >= Columns || right - left < 2) continue;
      let bottom = top + 1;
      while (bottom < Rows && LeftSide.has(cells.code(left, bottom))) ++bottom;
      if (bottom >= Rows || !BottomLeft.has(cells.code(left, bottom)) || bottom - top < 2 ||
          !BottomRight.has(cells.code(right, bottom))) {
        continue;
      }
      const lines = [];
      for (let y = top + 1; y < bottom; ++y) {
        const line = collapse(cells.text(y, left + 1, right));
        if (line !== '') lines.push(line);
      }
      frames.push({left, top, right, bottom, key: `${left},${top},${right},${bottom}`,
                   title: collapse(cells.text(top, left + 1, right, true)), text: lines.join('\n')});
    }
  }
  return frames;
}

// The highlighted item inside a frame, or on the top row: the only run of cells in a background
// colour that no other run of the area has, beside runs of other colours; null when there is none.
export function findHighlight(cells, frame) {
  const area = frame ? {left: frame.left + 1, right: frame.right, top: frame.top + 1, bottom: frame.bottom}
                     : {left: 0, right: Columns, top: 0, bottom: 1};
  const runs = [];
  for (let y = area.top; y < area.bottom; ++y) {
    for (let x = area.left; x < area.right;) {
      const background = cells.background(x, y);
      let end = x + 1;
      while (end < area.right && cells.background(end, y) === background) ++end;
      runs.push({y, from: x, to: end, background});
      x = end;
    }
  }
  const counts = new Map();
  for (const run of runs) counts.set(run.background, (counts.get(run.background) ?? 0) + 1);
  if (counts.size < 2) return null;
  for (const run of runs) {
    if (counts.get(run.background) !== 1) continue;
    const text = collapse(cells.text(run.y, run.from, run.to));
    if (text !== '') return {text, key: `${run.y},${run.from},${run.to},${text}`};
  }
  return null;
}

export class ScreenReader {
  constructor(textElement, newsElement) {
    this.rows = [];
    textElement.textContent = '';
    for (let y = 0; y < Rows; ++y) {
      const row = document.createElement('div');
      textElement.appendChild(row);
      this.rows.push(row);
    }
    this.news = newsElement;
    this.frameKeys = new Set();
    this.activeKey = null;
    this.highlightKey = null;
  }

  // bytes: the 4000 bytes of the screen shown; glyphs: the text of each code.
  update(bytes, glyphs) {
    const cells = new Cells(bytes, glyphs);
    for (let y = 0; y < Rows; ++y) {
      const text = cells.text(y, 0, Columns).trimEnd();
      if (this.rows[y].textContent !== text) this.rows[y].textContent = text;
    }
    const frames = findFrames(cells);
    const appeared = frames.filter(frame => !this.frameKeys.has(frame.key));
    this.frameKeys = new Set(frames.map(frame => frame.key));
    const active = appeared.at(-1) ?? frames.find(frame => frame.key === this.activeKey) ?? frames.at(-1) ?? null;
    this.activeKey = active ? active.key : null;
    const news = appeared.map(frame => (frame.title ? `${frame.title}\n` : '') + frame.text);
    const highlight = findHighlight(cells, active);
    if (highlight && highlight.key !== this.highlightKey) news.push(highlight.text);
    this.highlightKey = highlight ? highlight.key : null;
    if (news.length > 0) this.news.textContent = news.join('\n');
  }
}
