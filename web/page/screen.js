// The 80 x 25 cells on the page: a grid of spans, one per cell, each showing its code page 437
// glyph with a class named after its attribute byte (a00..aff), and the cursor above them.

export const Columns = 80;
export const Rows = 25;

// The PC's 16 colours.
const Palette = [
  '#000000', '#0000aa', '#00aa00', '#00aaaa', '#aa0000', '#aa00aa', '#aa5500', '#aaaaaa',
  '#555555', '#5555ff', '#55ff55', '#55ffff', '#ff5555', '#ff55ff', '#ffff55', '#ffffff',
];
const MonoNormal = '#aaaaaa', MonoBright = '#ffffff', MonoBlack = '#000000';

function hex(byte) { return byte.toString(16).padStart(2, '0'); }

// The style of one attribute: bits 0-3 foreground, 4-6 background, 7 blink. On the monochrome
// display: reverse, bright, underline and invisible as its adapter shows them.
function attributeStyle(attribute, monochrome) {
  const foreground = attribute & 0x0f;
  const background = (attribute >> 4) & 0x07;
  const blink = (attribute & 0x80) !== 0;
  const rules = [];
  if (!monochrome) {
    rules.push(`color:${Palette[foreground]}`, `background:${Palette[background]}`);
  } else if ((foreground & 7) === 0 && background === 0) {
    rules.push(`color:${MonoBlack}`, `background:${MonoBlack}`);
    return rules.join(';');
  } else if (background === 7) {
    rules.push(`color:${MonoBlack}`, `background:${foreground >= 8 ? MonoBright : MonoNormal}`);
  } else {
    rules.push(`color:${foreground >= 8 ? MonoBright : MonoNormal}`, `background:${MonoBlack}`);
    if ((foreground & 7) === 1) rules.push('text-decoration:underline');
  }
  if (blink) rules.push('animation:text-blink 1.07s step-end infinite');
  return rules.join(';');
}

export class Screen {
  constructor(container) {
    this.container = container;
    this.glyphs = Array.from({length: 256}, (_, code) => String.fromCharCode(code));
    this.cells = [];
    this.shown = new Uint8Array(Columns * Rows * 2);
    this.style = document.createElement('style');
    document.head.appendChild(this.style);
    container.textContent = '';
    for (let y = 0; y < Rows; ++y) {
      const row = document.createElement('div');
      row.className = 'row';
      for (let x = 0; x < Columns; ++x) {
        const cell = document.createElement('span');
        cell.textContent = ' ';
        cell.className = 'a07';
        row.appendChild(cell);
        this.cells.push(cell);
      }
      container.appendChild(row);
    }
    this.cursor = document.createElement('div');
    this.cursor.className = 'cursor';
    container.appendChild(this.cursor);
    this.setMonochrome(false);
    this.fresh = true;
  }

  setGlyphs(table) {
    this.glyphs = Array.from(table, codePoint => String.fromCodePoint(codePoint));
    this.fresh = true;
  }

  setMonochrome(monochrome) {
    this.monochrome = monochrome;
    let css = '';
    for (let a = 0; a < 256; ++a) css += `#screen .a${hex(a)}{${attributeStyle(a, monochrome)}}\n`;
    this.style.textContent = css;
  }

  // cells: 4000 bytes, character then attribute for each cell; cursor: {x, y, visible, start,
  // end} with the scan lines of its shape.
  draw(cells, cursor) {
    for (let i = 0; i < Columns * Rows; ++i) {
      const ch = cells[2 * i], attribute = cells[2 * i + 1];
      if (!this.fresh && ch === this.shown[2 * i] && attribute === this.shown[2 * i + 1]) continue;
      this.cells[i].textContent = this.glyphs[ch];
      this.cells[i].className = 'a' + hex(attribute);
    }
    this.shown.set(cells);
    this.fresh = false;
    this.drawCursor(cursor);
  }

  drawCursor(cursor) {
    if (!cursor.visible || cursor.x < 1 || cursor.y < 1) {
      this.cursor.style.display = 'none';
      return;
    }
    // The shape's scan lines of a cell that is 8 high in colour and 14 on the monochrome display.
    const lines = this.monochrome ? 14 : 8;
    const start = Math.min(cursor.start & 0x1f, lines - 1);
    const end = Math.max(start, Math.min(cursor.end & 0x1f, lines - 1));
    this.cursor.style.display = 'block';
    this.cursor.style.left = `calc(${cursor.x - 1} * var(--cell-width))`;
    this.cursor.style.top = `calc(${cursor.y - 1 + start / lines} * var(--cell-height))`;
    this.cursor.style.height = `calc(${(end - start + 1) / lines} * var(--cell-height))`;
  }

  // The 1-based cell under a point of the page, or null off the grid.
  cellAt(clientX, clientY) {
    const box = this.container.getBoundingClientRect();
    const x = Math.floor((clientX - box.left) / (box.width / Columns)) + 1;
    const y = Math.floor((clientY - box.top) / (box.height / Rows)) + 1;
    return x >= 1 && x <= Columns && y >= 1 && y <= Rows ? {x, y} : null;
  }

  // The screen as its rows' text and their attributes (two hexadecimal digits per cell).
  rowsText() { return [...this.container.querySelectorAll('.row')].map(row => row.textContent); }
  rowsAttributes() {
    const rows = [];
    for (let y = 0; y < Rows; ++y) {
      rows.push(this.cells.slice(y * Columns, (y + 1) * Columns).map(c => c.className.slice(1)).join(''));
    }
    return rows;
  }
}
