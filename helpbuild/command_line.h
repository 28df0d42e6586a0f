// helpbuild's command line: `helpbuild [-o OUTPUT] [--header HEADER] SOURCE`, --help,
// --version, or nothing at all for the stock help file.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace velkarn::helpbuild {

enum class CommandAction {
  StockHelpFile,  // no arguments
  Compile,        // a source
  ShowHelp,       // --help
  ShowVersion,    // --version
  Misused,        // anything else: Problem says what
};

struct CommandLine {
  CommandAction Action = CommandAction::StockHelpFile;
  std::string Source;
  std::string Output;  // the source's name with the extension .hlp unless -o gave one
  std::string Header;  // empty: none written
  std::string Problem;
};

// The arguments after the program name. "--" ends the options.
CommandLine ParseCommandLine(std::span<const std::string_view> arguments);

// The source's name with its extension (after the last '.' of its last part) replaced by .hlp,
// or .hlp added.
std::string DefaultOutputName(std::string_view source);

// "usage: helpbuild ..." lines; the --help text adds the options and the source format.
std::string UsageText();
std::string HelpText();

}  // namespace velkarn::helpbuild
