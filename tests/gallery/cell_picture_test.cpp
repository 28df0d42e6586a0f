// A picture's SVG and the region of the screen it is cut from.
#include "docs/gallery/cell_picture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "docs/gallery/screen_cells.h"

namespace velkarn::gallery {
namespace {

// Checks the SVG text made from character cells, and the cutting of the part of a screen that
// differs between two pictures. The SVG tests build one-row pictures and look for exact pieces of
// markup, so a change in attribute order or spacing fails them just as a wrong colour does. The
// region tests alter a few cells of a blank 80 by 25 screen and check the size, contents and
// cursor of what is cut out. The expected coordinates rest on a cell 10 units wide and 20 high.
CellPicture Row(const std::vector<Cell>& cells) {
  return CellPicture{static_cast<int>(cells.size()), 1, cells, {}, {}};
}

int Count(const std::string& text, const std::string& part) {
  int count = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

TEST(PictureSvgTest, BackgroundsAreOneRectangleForEachRunOfAColour) {
  // Blue, blue, red, blue: three runs; the blink bit is no part of the background.
  const std::string svg = PictureSvg(Row({{' ', 0x17}, {' ', 0x97}, {' ', 0x47}, {' ', 0x17}}), "");
  // Bits 4 to 6 of the attribute are the background. 0x17 and 0x97 differ in bit 7 alone, so both
  // give 1, blue, and share a rectangle two cells wide; 0x47 gives 4, red, and the last cell
  // starts a new run at x=30.
  EXPECT_NE(svg.find("<rect x=\"0\" y=\"0\" width=\"20\" height=\"20\" fill=\"#0000aa\"/>"),
            std::string::npos)
      << svg;
  EXPECT_NE(svg.find("<rect x=\"20\" y=\"0\" width=\"10\" height=\"20\" fill=\"#aa0000\"/>"),
            std::string::npos);
  EXPECT_NE(svg.find("<rect x=\"30\" y=\"0\" width=\"10\" height=\"20\" fill=\"#0000aa\"/>"),
            std::string::npos);
  EXPECT_EQ(Count(svg, "<rect"), 3);
  EXPECT_EQ(Count(svg, "<text"), 0);
}

TEST(PictureSvgTest, GlyphsAreUnicodeTextEachAtItsCellAndEscaped) {
  // "<&>" in yellow, a blank, then code page 437's smiling face and "»" in white.
  const std::string svg = PictureSvg(
      Row({{'<', 0x1E}, {'&', 0x1E}, {'>', 0x1E}, {' ', 0x1E}, {0x01, 0x1F}, {0xAF, 0x1F}}),
      "A & B");
  // The x list has one position for each glyph, not for each character of markup: three positions
  // here, though the escapes take thirteen characters.
  EXPECT_NE(svg.find("<text x=\"0 10 20\" y=\"15\" fill=\"#ffff55\">&lt;&amp;&gt;</text>"),
            std::string::npos)
      << svg;
  EXPECT_NE(svg.find("<text x=\"40 50\" y=\"15\" fill=\"#ffffff\">\u263A\u00BB</text>"),
            std::string::npos);
  EXPECT_NE(svg.find("<title>A &amp; B</title>"), std::string::npos);
  EXPECT_NE(svg.find("width=\"60\" height=\"20\" viewBox=\"0 0 60 20\""), std::string::npos);
}

TEST(PictureSvgTest, LineDrawingIsShapesInTheForegroundNotText) {
  // A frame's top line in yellow on blue: strokes only, no text of "─".
  const std::string svg = PictureSvg(Row({{0xC4, 0x1E}, {0xC4, 0x1E}}), "");
  EXPECT_EQ(Count(svg, "<text"), 0) << svg;
  EXPECT_EQ(Count(svg, "fill=\"#ffff55\""), 4);  // two half strokes in each cell
  EXPECT_EQ(svg.find("\u2500"), std::string::npos);
}

TEST(PictureSvgTest, BlinkingCellsAndTheCursorBlink) {
  CellPicture picture = Row({{'A', 0x07}, {'B', 0x87}, {0xCD, 0x8F}});
  picture.cursor_column = 0;
  picture.cursor_row = 0;
  const std::string svg = PictureSvg(picture, "");
  EXPECT_NE(svg.find("<text x=\"0\" y=\"15\" fill=\"#aaaaaa\">A</text>"), std::string::npos) << svg;
  // B has the same foreground, 7, as A but cannot share its element, because the blink class
  // applies to a whole element.
  EXPECT_NE(svg.find("<text x=\"10\" y=\"15\" fill=\"#aaaaaa\" class=\"blink\">B</text>"),
            std::string::npos);
  EXPECT_EQ(Count(svg, "fill=\"#ffffff\" class=\"blink\"/>"), 4);  // ═ : two lines each side
  EXPECT_NE(svg.find("<rect x=\"0\" y=\"17\" width=\"10\" height=\"2\" fill=\"#aaaaaa\" "
                     "class=\"cursor\"/>"),
            std::string::npos);
}

TEST(PictureSvgTest, ACursorOutsideThePictureIsNotDrawn) {
  CellPicture picture = Row({{'A', 0x07}});
  // Column 1 is the first one past a picture one cell wide.
  picture.cursor_column = 1;
  picture.cursor_row = 0;
  EXPECT_EQ(PictureSvg(picture, "").find("cursor\"/>"), std::string::npos);
}

CellPicture BlankScreen() { return CellPicture{80, 25, std::vector<Cell>(80 * 25), {}, {}}; }

TEST(ChangedRegionTest, CutsToTheChangedCellsAndAMarginWithinTheScreen) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> changed;  // columns and rows from 0
    int margin;
    int left, top, columns, rows;
  };
  // In the box case the changes span columns 10 to 20 and rows 5 to 8, so a margin of 1 gives
  // columns 9 to 21 and rows 4 to 9: 13 by 6. At the bottom-right corner the margin of 2 stops at
  // column 79 and row 24, which leaves 3 by 3.
  const Case cases[] = {
      {"one cell inside", {{10, 5}}, 1, 9, 4, 3, 3},
      {"a box", {{10, 5}, {20, 8}}, 1, 9, 4, 13, 6},
      {"no margin", {{10, 5}, {20, 8}}, 0, 10, 5, 11, 4},
      {"at the top-left corner", {{0, 0}}, 1, 0, 0, 2, 2},
      {"at the bottom-right corner", {{79, 24}}, 2, 77, 22, 3, 3},
      {"a whole row", {{0, 0}, {79, 0}}, 1, 0, 0, 80, 2},
  };
  for (const Case& c : cases) {
    CellPicture after = BlankScreen();
    for (std::size_t i = 0; i < c.changed.size(); ++i) {
      const auto [column, row] = c.changed[i];
      after.cells[row * 80 + column] = {static_cast<std::uint8_t>('A' + i), 0x1F};
    }
    const CellPicture region = ChangedRegion(BlankScreen(), after, c.margin);
    EXPECT_EQ(region.columns, c.columns) << c.what;
    EXPECT_EQ(region.rows, c.rows) << c.what;
    // Stops the test on a wrong size, since the lookup below relies on the region's dimensions.
    ASSERT_EQ(region.cells.size(), static_cast<std::size_t>(c.columns * c.rows)) << c.what;
    const auto [column, row] = c.changed[0];
    EXPECT_EQ(region.At(column - c.left, row - c.top).character, 'A') << c.what;
  }
}

TEST(ChangedRegionTest, AnAttributeAloneIsAChangeAndNoChangeIsNoPicture) {
  CellPicture after = BlankScreen();
  EXPECT_TRUE(ChangedRegion(BlankScreen(), after, 1).cells.empty());
  after.cells[3 * 80 + 4].attribute = 0x70;
  const CellPicture region = ChangedRegion(BlankScreen(), after, 0);
  EXPECT_EQ(region.columns, 1);
  EXPECT_EQ(region.rows, 1);
}

TEST(ChangedRegionTest, TheCursorMovesWithTheRegionOrIsLeftOut) {
  CellPicture after = BlankScreen();
  after.cells[5 * 80 + 10] = {'X', 0x1F};
  after.cursor_column = 11;
  after.cursor_row = 6;
  const CellPicture inside = ChangedRegion(BlankScreen(), after, 1);
  EXPECT_EQ(inside.cursor_column, 2);
  EXPECT_EQ(inside.cursor_row, 2);
  // Only the column leaves the region, which covers columns 9 to 11 and rows 4 to 6; row 6 is
  // still inside, yet both coordinates must be dropped together.
  after.cursor_column = 40;
  const CellPicture outside = ChangedRegion(BlankScreen(), after, 1);
  EXPECT_FALSE(outside.cursor_column.has_value());
  EXPECT_FALSE(outside.cursor_row.has_value());
}

}  // namespace
}  // namespace velkarn::gallery
