// The examples the reference's module pages open with (docs/reference/modules.dox shows each
// between its markers). They are real code: the test build compiles them and examples_test.cpp
// runs each on the virtual back end, so none can go stale.
#pragma once

#include <optional>
#include <string>

namespace reference_examples {

// Screen: the toolkit set up, and a note in a framed window until Esc.
void ShowNote();
// Menus: a File menu; the item chosen (from 0), nothing when it was left with Esc.
std::optional<std::size_t> ChooseFileItem();
// Input: a list of colours to pick from; the colour picked, empty when none was.
std::string PickColour();
// Help: a help topic for a stretch of the program, and the error box with a text of its own.
void ReportNothingToPrint();
// Platform: the names in `directory` that match *.txt, one a row from row 3 on.
void ListTextFiles(const std::string& directory);
// Virtual back end: ShowNote run headless; row 8 once it is over.
std::string NoteRowAfterEsc();
// Terminal back end: a program's start on the terminal (its main).
int TerminalMain();

}  // namespace reference_examples
