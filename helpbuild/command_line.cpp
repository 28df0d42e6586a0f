/*
 * Turns the program's arguments into a CommandLine that says what to do and with which files, and
 * supplies the usage and help texts. ParseCommandLine reads the arguments once from left to right,
 * returns at the first misuse, and settles the action after the loop. It touches no files; names
 * are taken as text.
 */
#include "helpbuild/command_line.h"

namespace velkarn::helpbuild {

// Replaces the extension in the last part of the path: "a/menu.txt" gives "a/menu.hlp". In
// "docs.v2/guide" the dot is at 4 and the last part starts at 8, so the dot is ignored and the
// result is "docs.v2/guide.hlp".
std::string DefaultOutputName(std::string_view source) {
  const std::size_t slash = source.rfind('/');
  const std::size_t base = slash == std::string_view::npos ? 0 : slash + 1;
  const std::size_t dot = source.rfind('.');
  // A name that only starts with a dot (".help") has no extension.
  if (dot != std::string_view::npos && dot > base) source = source.substr(0, dot);
  return std::string(source) + ".hlp";
}

CommandLine ParseCommandLine(std::span<const std::string_view> arguments) {
  CommandLine line;
  // The default Action, StockHelpFile, stands just for this case; a lone "--" goes on and ends as
  // "no source given".
  if (arguments.empty()) return line;
  auto misused = [&line](std::string problem) {
    line.Action = CommandAction::Misused;
    line.Problem = std::move(problem);
    return line;
  };
  bool options_ended = false;
  bool output_given = false;
  for (std::size_t at = 0; at < arguments.size(); ++at) {
    const std::string_view argument = arguments[at];
    if (!options_ended && argument == "--") {
      options_ended = true;
    } else if (!options_ended && argument == "--help") {
      line.Action = CommandAction::ShowHelp;
    } else if (!options_ended && argument == "--version") {
      line.Action = CommandAction::ShowVersion;
    } else if (!options_ended && (argument == "-o" || argument == "--header")) {
      if (at + 1 == arguments.size()) return misused(std::string(argument) + " needs a file name");
      std::string& target = argument == "-o" ? line.Output : line.Header;
      // The next argument is taken as the name whatever it looks like, so "-o --help" writes to a
      // file called "--help". The index moves on so that the loop does not read it again.
      target = arguments[++at];
      if (target.empty()) return misused(std::string(argument) + " needs a file name");
      if (argument == "-o") output_given = true;
    } else if (!options_ended && argument.size() > 1 && argument.starts_with('-')) {
      return misused("unknown option " + std::string(argument));
    } else if (!line.Source.empty()) {
      return misused("one source only, not also " + std::string(argument));
    } else if (argument.empty()) {
      return misused("an empty source name");
    } else {
      line.Source = argument;
    }
  }
  // Checked after the loop, so a misuse anywhere in the line wins over --help, and of --help and
  // --version the later one counts. Neither needs a source.
  if (line.Action == CommandAction::ShowHelp || line.Action == CommandAction::ShowVersion) {
    return line;
  }
  if (line.Source.empty()) return misused("no source given");
  line.Action = CommandAction::Compile;
  // The default needs the source, which may come after the options, so it is worked out last.
  if (!output_given) line.Output = DefaultOutputName(line.Source);
  return line;
}

std::string UsageText() {
  return "usage: helpbuild [-o OUTPUT] [--header HEADER] SOURCE\n"
         "       helpbuild            (writes the stock velkarn.hlp here)\n"
         "       helpbuild --help | --version\n";
}

std::string HelpText() {
  return UsageText() +
         "\n"
         "Writes the help file of a help source (OUTPUT, by default SOURCE with the\n"
         "extension .hlp) for the F1 help of a program.\n"
         "\n"
         "  -o OUTPUT         the help file to write\n"
         "  --header HEADER   also write a C++ header naming each topic's help number\n"
         "                    (namespace help, so a program writes HelpNumber = help::NAME)\n"
         "  --help            show this text\n"
         "  --version         show the version\n"
         "\n"
         "The source is UTF-8 text, line by line:\n"
         "  # ...         a comment\n"
         "  = N NAME      starts the topic with help number N (1 to 32767) named NAME\n"
         "                (letters, digits and _, not starting with a digit); each once\n"
         "  ---           ends the current page early\n"
         "  other lines   the topic's text: at most 70 characters, each one code page 437\n"
         "                shows; every four lines make a page\n"
         "A topic with no text is one empty page.\n"
         "\n"
         "Exit status: 0 written, 1 an error in the source (SOURCE:LINE: what is wrong;\n"
         "the output is left as it was), 2 a wrong command line; a failing write ends\n"
         "with its run-time error number.\n";
}

}  // namespace velkarn::helpbuild
