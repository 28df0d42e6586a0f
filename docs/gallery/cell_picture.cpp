/*
 * Turns a grid of character cells with colour attributes into one self-contained SVG string.
 * PictureSvg writes the header and style, then passes the string through four layers that append
 * to it: backgrounds, block shapes, text and the cursor. SVG paints later elements over earlier
 * ones, so that order decides what stays visible. A character that has shape rectangles is drawn
 * from them and left out of the text.
 */
#include "docs/gallery/cell_picture.h"

#include <array>

#include "docs/gallery/glyph_shapes.h"
#include "platform/text/cp437.h"
#include "platform/text/utf8.h"

namespace velkarn::gallery {

namespace {

// The page's palette (web/page/screen.js).
constexpr std::array<std::string_view, 16> Palette = {
    "#000000", "#0000aa", "#00aa00", "#00aaaa", "#aa0000", "#aa00aa", "#aa5500", "#aaaaaa",
    "#555555", "#5555ff", "#55ff55", "#55ffff", "#ff5555", "#ff55ff", "#ffff55", "#ffffff",
};

constexpr int FontSize = 16;
// SVG places text by its baseline, not its top, so this is added to the row's y.
constexpr int Baseline = 15;  // from the cell's top
constexpr int CursorHeight = 2;

// The attribute byte holds the foreground in bits 0-3, the background in bits 4-6 and blink in bit
// 7: 0x9E is foreground 14 on background 1, blinking. Backgrounds therefore come only from the
// first eight palette entries.
int Foreground(const Cell& cell) { return cell.attribute & 0x0F; }
int Background(const Cell& cell) { return (cell.attribute >> 4) & 0x07; }
bool Blinks(const Cell& cell) { return (cell.attribute & 0x80) != 0; }

bool IsBlank(std::uint8_t character) {
  return character == ' ' || character == 0x00 || character == 0xFF;
}

// A glyph drawn as text: neither blank nor a shape.
bool IsText(const Cell& cell) {
  return !IsBlank(cell.character) && ShapeOf(cell.character).rects.empty();
}

// Works byte by byte on ASCII characters alone, so multi-byte UTF-8 sequences pass through whole.
std::string Escaped(std::string_view text) {
  std::string out;
  for (const char ch : text) {
    if (ch == '&') {
      out += "&amp;";
    } else if (ch == '<') {
      out += "&lt;";
    } else if (ch == '>') {
      out += "&gt;";
    } else if (ch == '"') {
      out += "&quot;";
    } else {
      out += ch;
    }
  }
  return out;
}

// `extra` goes in unescaped right after the fill, so it must begin with a space and be valid
// attribute text.
std::string Rect(int x, int y, int width, int height, std::string_view fill,
                 std::string_view extra = {}) {
  return "<rect x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" width=\"" +
         std::to_string(width) + "\" height=\"" + std::to_string(height) + "\" fill=\"" +
         std::string(fill) + "\"" + std::string(extra) + "/>\n";
}

std::string BlinkClass(const Cell& cell) { return Blinks(cell) ? " class=\"blink\"" : ""; }

void AppendBackgrounds(std::string& svg, const CellPicture& picture) {
  for (int row = 0; row < picture.rows; ++row) {
    for (int column = 0; column < picture.columns;) {
      const int background = Background(picture.At(column, row));
      // Neighbours with the same background share one rectangle: columns 0 to 9 in one colour give
      // a single one, 10 cells wide.
      int end = column + 1;
      while (end < picture.columns && Background(picture.At(end, row)) == background) ++end;
      svg += Rect(column * CellWidth, row * CellHeight, (end - column) * CellWidth, CellHeight,
                  Palette[background]);
      column = end;
    }
  }
}

void AppendShapes(std::string& svg, const CellPicture& picture) {
  for (int row = 0; row < picture.rows; ++row) {
    for (int column = 0; column < picture.columns; ++column) {
      const Cell& cell = picture.At(column, row);
      const GlyphShape shape = ShapeOf(cell.character);
      std::string extra = BlinkClass(cell);
      // The digits follow the point as they are, so 25 becomes 0.25; this holds for two-digit
      // percentages. At 100 the attribute is left out, as full opacity is the default.
      if (shape.opacity_percent != 100) {
        extra += " fill-opacity=\"0." + std::to_string(shape.opacity_percent) + "\"";
      }
      for (const ShapeRect& rect : shape.rects) {
        svg += Rect(column * CellWidth + rect.x, row * CellHeight + rect.y, rect.width, rect.height,
                    Palette[Foreground(cell)], extra);
      }
    }
  }
}

// Runs of text glyphs along a row with one foreground and blink, each glyph placed at its cell.
void AppendText(std::string& svg, const CellPicture& picture) {
  for (int row = 0; row < picture.rows; ++row) {
    for (int column = 0; column < picture.columns;) {
      const Cell& first = picture.At(column, row);
      if (!IsText(first)) {
        ++column;
        continue;
      }
      std::string places, glyphs;
      int end = column;
      for (; end < picture.columns; ++end) {
        const Cell& cell = picture.At(end, row);
        // The first cell passes this test against itself, so a run has at least one glyph and the
        // outer loop moves on. Background is not compared, since that layer is already painted.
        if (!IsText(cell) || Foreground(cell) != Foreground(first) ||
            Blinks(cell) != Blinks(first)) {
          break;
        }
        // One x for each character pins every glyph to its cell, whatever the font's advance
        // width. The run must add exactly one character per position to keep the two lists in
        // step.
        places += (end > column ? " " : "") + std::to_string(end * CellWidth);
        platform::AppendUtf8(glyphs, platform::Cp437ToUnicode(cell.character));
      }
      svg += "<text x=\"" + places + "\" y=\"" + std::to_string(row * CellHeight + Baseline) +
             "\" fill=\"" + std::string(Palette[Foreground(first)]) + "\"" + BlinkClass(first) +
             ">" + Escaped(glyphs) + "</text>\n";
      column = end;
    }
  }
}

void AppendCursor(std::string& svg, const CellPicture& picture) {
  // The cursor is drawn only when both coordinates are given and lie inside the picture.
  if (!picture.cursor_column || !picture.cursor_row) return;
  const int column = *picture.cursor_column, row = *picture.cursor_row;
  if (column < 0 || column >= picture.columns || row < 0 || row >= picture.rows) return;
  // The bar starts three units above the cell's bottom and is two high, leaving one free beneath
  // it.
  svg += Rect(column * CellWidth, (row + 1) * CellHeight - CursorHeight - 1, CellWidth,
              CursorHeight, Palette[Foreground(picture.At(column, row))], " class=\"cursor\"");
}

}  // namespace

// The mask keeps the index within the 16 entries, so 17 gives colour 1.
std::string_view PaletteColor(int color) { return Palette[color & 0x0F]; }

std::string PictureSvg(const CellPicture& picture, std::string_view title) {
  const std::string width = std::to_string(picture.columns * CellWidth);
  const std::string height = std::to_string(picture.rows * CellHeight);
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + width + "\" height=\"" +
                    height + "\" viewBox=\"0 0 " + width + " " + height +
                    "\" font-family=\"DejaVu Sans Mono, Menlo, Consolas, monospace\" font-size=\"" +
                    std::to_string(FontSize) + "\" shape-rendering=\"crispEdges\">\n";
  svg += "<title>" + Escaped(title) + "</title>\n";
  // With step-end there is no fading: full opacity holds for the first half of each cycle and zero
  // for the second. Background rectangles carry no class, so they stay steady.
  svg += "<style>.blink,.cursor{animation:blink 1.07s step-end infinite}"
         "@keyframes blink{50%{opacity:0}}</style>\n";
  AppendBackgrounds(svg, picture);
  AppendShapes(svg, picture);
  AppendText(svg, picture);
  AppendCursor(svg, picture);
  return svg + "</svg>\n";
}

}  // namespace velkarn::gallery
