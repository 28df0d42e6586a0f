// The to-do tool on a started back end: the task list it draws itself, its own status line and
// message field, and what it does before an end by Ctrl+C or a signal.
#pragma once

#include "tasks.h"

namespace todo {

// Sets up the toolkit and runs the program until the user quits (Esc, asked first while there
// are unsaved changes). Keys: the arrows, PgUp/PgDn and Home/End move, Ins adds a task, Del
// removes the highlighted one, Space marks it done or to do again, Ctrl+S saves. A click on a
// task highlights it and a double click marks it; a click on a label of the status line is its
// key. "Saved" and the other messages clear themselves after two seconds.
void RunTodo(TaskList& list);

// The program's last action, for platform::terminal::SetBeforeEndAction, while RunTodo runs:
// with unsaved changes, Ctrl+C (SIGINT) asks whether to save them, Yes first, and saves on Yes;
// SIGTERM and SIGHUP save them without asking, since no one may be there to answer. A save that
// fails says why on standard error. Without changes it does nothing.
void SaveBeforeEnd(TaskList& list, int sig);

}  // namespace todo
