// The 80 x 25 cells on the page, drawn on a canvas whose backing store has one pixel per device
// pixel. Cell edges are whole device pixels computed per column and row, so neighbouring cells
// share their edges exactly; backgrounds are painted in runs, line-drawing and block characters
// by glyph_drawing.js, other characters in a monospace font. The cell bytes are kept for the
// rows' text and attributes.
import {drawGlyph, drawnByPage, lineThickness} from './glyph_drawing.js';

export const Columns = 80;
export const Rows = 25;

// The PC's 16 colours.
const Palette = [
  '#000000', '#0000aa', '#00aa00', '#00aaaa', '#aa0000', '#aa00aa', '#aa5500', '#aaaaaa',
  '#555555', '#5555ff', '#55ff55', '#55ffff', '#ff5555', '#ff55ff', '#ffff55', '#ffffff',
];
const MonoNormal = '#aaaaaa', MonoBright = '#ffffff', MonoBlack = '#000000';
const CursorColour = '#cccccc';
const TextBlinkMs = 535;    // half of the text's blink period
const CursorBlinkMs = 265;  // half of the cursor's
// DejaVu Sans Mono's advance, ascent and descent, in ems.
const FontAdvance = 0.602, FontAscent = 0.928, FontDescent = 0.236;

function hex(byte) { return byte.toString(16).padStart(2, '0'); }

// How one attribute shows: bits 0-3 foreground, 4-6 background, 7 blink. On the monochrome
// display: reverse, bright, underline and invisible as its adapter shows them.
export function attributeLook(attribute, monochrome) {
  const foreground = attribute & 0x0f;
  const background = (attribute >> 4) & 0x07;
  const blink = (attribute & 0x80) !== 0;
  if (!monochrome) return {foreground: Palette[foreground], background: Palette[background], underline: false, blink};
  if ((foreground & 7) === 0 && background === 0) {
    return {foreground: MonoBlack, background: MonoBlack, underline: false, blink: false};
  }
  if (background === 7) {
    return {foreground: MonoBlack, background: foreground >= 8 ? MonoBright : MonoNormal, underline: false, blink};
  }
  return {foreground: foreground >= 8 ? MonoBright : MonoNormal, background: MonoBlack,
          underline: (foreground & 7) === 1, blink};
}

// Characters that show nothing but their background.
function blank(code) { return code === 0x00 || code === 0x20 || code === 0xff; }

export class Screen {
  // reader: told of every screen shown (screen_reader.js), or null.
  constructor(container, reader = null) {
    this.container = container;
    this.reader = reader;
    this.glyphs = Array.from({length: 256}, (_, code) => String.fromCharCode(code));
    this.shown = new Uint8Array(Columns * Rows * 2);
    for (let i = 0; i < Columns * Rows; ++i) { this.shown[2 * i] = 0x20; this.shown[2 * i + 1] = 0x07; }
    this.cursor = {x: 0, y: 0, visible: false, start: 0, end: 0};
    this.dirty = new Uint8Array(Rows).fill(1);
    this.textShown = true;
    this.cursorShown = true;
    container.textContent = '';
    this.canvas = document.createElement('canvas');
    this.canvas.setAttribute('aria-hidden', 'true');
    container.appendChild(this.canvas);
    this.context = this.canvas.getContext('2d', {alpha: false});
    this.reducedMotion = window.matchMedia('(prefers-reduced-motion: reduce)');
    this.reducedMotion.addEventListener('change', () => this.redrawAll());
    this.setMonochrome(false);
    this.fitBackingStore(Math.round(this.canvas.clientWidth * devicePixelRatio),
                         Math.round(this.canvas.clientHeight * devicePixelRatio));
    this.watchSize();
    setInterval(() => this.blinkText(), TextBlinkMs);
    setInterval(() => this.blinkCursor(), CursorBlinkMs);
  }

  // The backing store follows the canvas's size in device pixels, on resize and on zoom: the
  // browser's own count of them where it agrees with the CSS size times the ratio (an emulated
  // ratio is left out of it), else that product.
  watchSize() {
    const observer = new ResizeObserver(entries => {
      const entry = entries[entries.length - 1];
      const width = entry.contentRect.width * devicePixelRatio, height = entry.contentRect.height * devicePixelRatio;
      const box = entry.devicePixelContentBoxSize?.[0];
      if (box && Math.abs(box.inlineSize - width) <= 1 && Math.abs(box.blockSize - height) <= 1) {
        this.fitBackingStore(box.inlineSize, box.blockSize);
      } else {
        this.fitBackingStore(Math.round(width), Math.round(height));
      }
    });
    try {
      observer.observe(this.canvas, {box: 'device-pixel-content-box'});
    } catch {
      observer.observe(this.canvas);
    }
  }

  fitBackingStore(width, height) {
    width = Math.max(width, Columns);
    height = Math.max(height, Rows);
    if (width === this.canvas.width && height === this.canvas.height && this.columnEdges) return;
    this.canvas.width = width;
    this.canvas.height = height;
    this.columnEdges = Int32Array.from({length: Columns + 1}, (_, i) => Math.round(i * width / Columns));
    this.rowEdges = Int32Array.from({length: Rows + 1}, (_, i) => Math.round(i * height / Rows));
    const cellWidth = width / Columns, cellHeight = height / Rows;
    this.fontSize = Math.min(cellHeight * 0.85, cellWidth / FontAdvance);
    this.baseline = Math.round((cellHeight - (FontAscent + FontDescent) * this.fontSize) / 2 + FontAscent * this.fontSize);
    this.underline = {offset: Math.round(cellHeight * 12 / 14), thickness: lineThickness(cellWidth)};
    this.redrawAll();
  }

  setGlyphs(table) {
    this.glyphs = Array.from(table, codePoint => String.fromCodePoint(codePoint));
    this.redrawAll();
  }

  setMonochrome(monochrome) {
    this.monochrome = monochrome;
    this.looks = Array.from({length: 256}, (_, attribute) => attributeLook(attribute, monochrome));
    this.redrawAll();
  }

  // cells: 4000 bytes, character then attribute for each cell; cursor: {x, y, visible, start,
  // end} with the scan lines of its shape.
  draw(cells, cursor) {
    for (let y = 0; y < Rows; ++y) {
      const from = y * Columns * 2, to = from + Columns * 2;
      for (let i = from; i < to; ++i) {
        if (cells[i] !== this.shown[i]) { this.dirty[y] = 1; break; }
      }
    }
    this.shown.set(cells.subarray(0, Columns * Rows * 2));
    this.markCursorRow();
    this.cursor = {x: cursor.x, y: cursor.y, visible: cursor.visible, start: cursor.start, end: cursor.end};
    this.markCursorRow();
    this.render();
    if (this.reader) this.reader.update(this.shown, this.glyphs);
  }

  blinking() { return !this.reducedMotion.matches; }

  // Blinking text and the cursor each show for half of their period, and steadily when the
  // user asks for reduced motion.
  blinkText() {
    const shown = this.blinking() ? !this.textShown : true;
    if (shown === this.textShown) return;
    this.textShown = shown;
    for (let y = 0; y < Rows; ++y) {
      for (let x = 0; x < Columns; ++x) {
        if (this.looks[this.shown[2 * (y * Columns + x) + 1]].blink) { this.dirty[y] = 1; break; }
      }
    }
    this.render();
  }

  blinkCursor() {
    const shown = this.blinking() ? !this.cursorShown : true;
    if (shown === this.cursorShown) return;
    this.cursorShown = shown;
    this.markCursorRow();
    this.render();
  }

  redrawAll() {
    this.dirty.fill(1);
    if (!this.blinking()) this.textShown = this.cursorShown = true;
    if (this.columnEdges) this.render();
  }

  markCursorRow() {
    if (this.cursor.y >= 1 && this.cursor.y <= Rows) this.dirty[this.cursor.y - 1] = 1;
  }

  render() {
    for (let y = 0; y < Rows; ++y) {
      if (!this.dirty[y]) continue;
      this.dirty[y] = 0;
      this.drawRow(y);
    }
  }

  drawRow(y) {
    const context = this.context;
    const y0 = this.rowEdges[y], y1 = this.rowEdges[y + 1];
    const edges = this.columnEdges;
    const at = y * Columns;
    // Backgrounds: one rectangle per run of cells of the same colour.
    for (let x = 0; x < Columns;) {
      const colour = this.looks[this.shown[2 * (at + x) + 1]].background;
      let end = x + 1;
      while (end < Columns && this.looks[this.shown[2 * (at + end) + 1]].background === colour) ++end;
      context.fillStyle = colour;
      context.fillRect(edges[x], y0, edges[end] - edges[x], y1 - y0);
      x = end;
    }
    context.save();
    context.beginPath();
    context.rect(0, y0, this.canvas.width, y1 - y0);
    context.clip();
    context.font = `${this.fontSize}px 'DejaVu Sans Mono', monospace`;
    context.textAlign = 'center';
    context.textBaseline = 'alphabetic';
    for (let x = 0; x < Columns; ++x) {
      const code = this.shown[2 * (at + x)];
      const look = this.looks[this.shown[2 * (at + x) + 1]];
      if (look.blink && !this.textShown) continue;
      const x0 = edges[x], x1 = edges[x + 1];
      if (drawnByPage(code)) {
        drawGlyph(context, code, x0, y0, x1, y1, look.foreground);
      } else if (!blank(code)) {
        context.fillStyle = look.foreground;
        context.fillText(this.glyphs[code], (x0 + x1) / 2, y0 + this.baseline);
      }
      if (look.underline) {
        context.fillStyle = look.foreground;
        context.fillRect(x0, y0 + this.underline.offset, x1 - x0, this.underline.thickness);
      }
    }
    context.restore();
    if (this.cursor.y === y + 1) this.drawCursor(y0, y1);
  }

  // The cursor's scan lines of a cell that is 8 high in colour and 14 on the monochrome
  // display, shown as the cell's colours turned round.
  drawCursor(y0, y1) {
    const cursor = this.cursor;
    if (!cursor.visible || !this.cursorShown || cursor.x < 1 || cursor.x > Columns) return;
    const lines = this.monochrome ? 14 : 8;
    const start = Math.min(cursor.start & 0x1f, lines - 1);
    const end = Math.max(start, Math.min(cursor.end & 0x1f, lines - 1));
    const top = y0 + Math.round(start * (y1 - y0) / lines);
    const bottom = y0 + Math.round((end + 1) * (y1 - y0) / lines);
    const context = this.context;
    context.save();
    context.globalCompositeOperation = 'difference';
    context.fillStyle = CursorColour;
    context.fillRect(this.columnEdges[cursor.x - 1], top,
                     this.columnEdges[cursor.x] - this.columnEdges[cursor.x - 1], bottom - top);
    context.restore();
  }

  // The 1-based cell under a point of the page, or null off the grid.
  cellAt(clientX, clientY) {
    const box = this.container.getBoundingClientRect();
    const x = Math.floor((clientX - box.left) / (box.width / Columns)) + 1;
    const y = Math.floor((clientY - box.top) / (box.height / Rows)) + 1;
    return x >= 1 && x <= Columns && y >= 1 && y <= Rows ? {x, y} : null;
  }

  // The screen as its rows' text and their attributes (two hexadecimal digits per cell), and
  // the cursor as the program last placed it.
  rowsText() {
    const rows = [];
    for (let y = 0; y < Rows; ++y) {
      let text = '';
      for (let x = 0; x < Columns; ++x) text += this.glyphs[this.shown[2 * (y * Columns + x)]];
      rows.push(text);
    }
    return rows;
  }
  rowsAttributes() {
    const rows = [];
    for (let y = 0; y < Rows; ++y) {
      let text = '';
      for (let x = 0; x < Columns; ++x) text += hex(this.shown[2 * (y * Columns + x) + 1]);
      rows.push(text);
    }
    return rows;
  }
  cursorState() { return {...this.cursor}; }
}
