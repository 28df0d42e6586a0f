/*
 * Works out a rendition for each of the 256 attribute bytes at construction, and later the bytes
 * that take the terminal from one rendition to another. The constructor settles on colour or
 * monochrome once, for the whole table. Change compares two renditions, counts from the defaults
 * when something has to be switched off, and passes the collected strings through MergeSgr, which
 * finds the sequences it can join with SgrLength.
 */
#include "platform/terminal/attribute_rendering.h"

#include <string_view>

namespace velkarn::platform::terminal {
namespace {

// Length of the "ESC [ digits-and-semicolons m" sequence at the start of `text`, or 0.
std::size_t SgrLength(std::string_view text) {
  // The shortest match is "ESC [ m", three bytes. A sequence with any other parameter byte, or one
  // that ends before its m, gives 0, so MergeSgr copies it unchanged.
  if (text.size() < 3 || text[0] != '\x1b' || text[1] != '[') return 0;
  for (std::size_t i = 2; i < text.size(); ++i) {
    const char c = text[i];
    if (c == 'm') return i + 1;
    if ((c < '0' || c > '9') && c != ';') return 0;
  }
  return 0;
}

bool TurnsOff(bool from, bool to) { return from && !to; }

}  // namespace

std::string MergeSgr(const std::string& sequence) {
  std::string out;
  std::string params;            // of the sequences being joined
  std::string_view first_alone;  // the first of them as written, for when it stays alone
  int joined = 0;
  // Writes out the run collected so far. A lone sequence goes out exactly as it came, so "ESC [ m"
  // does not turn into "ESC [ 0 m"; only two or more are rebuilt from params.
  auto flush = [&] {
    if (joined == 1) {
      out += first_alone;
    } else if (joined > 1) {
      out += "\x1b[";
      out += params;
      out += 'm';
    }
    params.clear();
    joined = 0;
  };
  std::string_view rest(sequence);
  while (!rest.empty()) {
    const std::size_t length = SgrLength(rest);
    if (length == 0) {
      // Any other byte ends the run, which must go out first to keep the order.
      flush();
      out += rest.front();
      rest.remove_prefix(1);
      continue;
    }
    // Leaves out "ESC [" and the m: "ESC [ 97 m" has length 5, so two characters, "97", remain.
    std::string_view own = rest.substr(2, length - 3);
    if (own.empty()) own = "0";  // "ESC [ m" resets, as "ESC [ 0 m" does
    if (joined == 0) first_alone = rest.substr(0, length);
    if (joined > 0) params += ';';
    params += own;
    ++joined;
    rest.remove_prefix(length);
  }
  flush();
  return out;
}

AttributeRenderer::AttributeRenderer(const TerminalCapabilities& caps, bool monochrome)
    : caps_(caps), monochrome_(monochrome || !CanShowColour(caps)) {
  for (int attribute = 0; attribute < 256; ++attribute) {
    const auto a = static_cast<std::uint8_t>(attribute);
    table_[a] = monochrome_ ? RenderMonochrome(a) : RenderColour(a);
  }
}

RenderedAttribute AttributeRenderer::RenderColour(std::uint8_t attribute) const {
  const int foreground = attribute & 0x0F;
  const int background = (attribute >> 4) & 0x07;
  RenderedAttribute out;
  Rendition& r = out.rendition;
  r.foreground = AnsiColorOfPc[foreground & 7];
  if (foreground >= 8) {
    // PC colour 9 is base colour 1, which maps to 4: with 16 colours it becomes 12, with fewer it
    // stays 4 and bold makes it bright.
    if (caps_.colors >= 16) {
      r.foreground = static_cast<std::int16_t>(r.foreground + 8);
    } else {
      r.bold = true;
    }
  }
  r.background = AnsiColorOfPc[background];
  r.blink = (attribute & 0x80) != 0;
  return out;
}

RenderedAttribute AttributeRenderer::RenderMonochrome(std::uint8_t attribute) const {
  const int foreground = attribute & 0x0F;
  const int background = (attribute >> 4) & 0x07;
  RenderedAttribute out;
  Rendition& r = out.rendition;
  // Set before the blank test, so 77h comes out as a reversed blank.
  r.reverse = background == 7;
  // Black or dark grey on black, and any colour on itself, show nothing: blanks (reversed on
  // light grey), never characters the terminal is asked to hide.
  if (((foreground & 7) == 0 && background == 0) || foreground == background) {
    out.blank = true;
    return out;
  }
  r.bold = foreground >= 8;
  // Foregrounds 1 and 9 are underlined, except on background 7, where reverse takes the place of
  // the underline.
  r.underline = (foreground & 7) == 1 && !r.reverse;
  r.blink = (attribute & 0x80) != 0;
  return out;
}

std::string AttributeRenderer::Change(const Rendition* from, const Rendition& to,
                                      bool& reset) const {
  // The null test must stay first, since the others dereference from. Going back to a default
  // colour (-1) also needs the reset, because no colour string is sent for a negative number.
  reset = from == nullptr || TurnsOff(from->bold, to.bold) || TurnsOff(from->blink, to.blink) ||
          TurnsOff(from->underline, to.underline) || TurnsOff(from->reverse, to.reverse) ||
          (from->foreground >= 0 && to.foreground < 0) ||
          (from->background >= 0 && to.background < 0);
  // After a reset, all that is still wanted counts as missing and is sent again: from bold colour
  // 4 to plain colour 4 gives exit_attribute_mode and then colour 4.
  const Rendition defaults;
  const Rendition& current = reset ? defaults : *from;

  std::string out;
  if (reset) out += caps_.exit_attribute_mode;
  if (to.foreground >= 0 && to.foreground != current.foreground) {
    out += ExpandCapability(caps_.set_a_foreground, to.foreground);
  }
  if (to.background >= 0 && to.background != current.background) {
    out += ExpandCapability(caps_.set_a_background, to.background);
  }
  if (to.bold && !current.bold) out += caps_.enter_bold_mode;
  if (to.blink && !current.blink) out += caps_.enter_blink_mode;
  if (to.underline && !current.underline) out += caps_.enter_underline_mode;
  if (to.reverse && !current.reverse) out += caps_.enter_reverse_mode;
  return MergeSgr(out);
}

}  // namespace velkarn::platform::terminal
