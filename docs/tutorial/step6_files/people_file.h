// The people's file: a person a line, the name, the age and the balance separated by tabs, in
// UTF-8.
#pragma once

#include <string>
#include <vector>

#include "person.h"

// Reads `path` into `people`, sorted by name. On failure `people` is as it was and `why` says
// what is wrong ("line 3: no name, age and balance", a system error).
bool ReadPeople(const std::string& path, std::vector<Person>& people, std::string& why);

// Writes `people` to `path`; on failure `why` says what went wrong.
bool WritePeople(const std::string& path, const std::vector<Person>& people, std::string& why);
