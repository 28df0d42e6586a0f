// The contacts editor on a started back end: the menu bar, the list of contacts on the screen,
// and the forms and dialogs behind the bar's entries.
#pragma once

#include "book.h"

namespace contacts {

// Sets up the toolkit (help from contacts.hlp) and runs the program until the user quits.
void RunContacts(Book& book);

}  // namespace contacts
