/*
 * Turns people into tab-separated UTF-8 lines and back, converting each name between UTF-8 and the
 * screen's text. Reading collects into a vector of its own, which replaces the caller's after the
 * last line has parsed and the sort is done.
 */
#include "people_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iomanip>
#include <sstream>

#include <velkarn/platform/text/screen_text.h>

using velkarn::platform::ScreenTextOfUtf8;
using velkarn::platform::Utf8OfScreenText;

bool ReadPeople(const std::string& path, std::vector<Person>& people, std::string& why) {
  std::ifstream file(path);
  if (!file) {
    why = path + ": " + std::strerror(errno);
    return false;
  }
  std::vector<Person> read;
  std::string line;
  for (int number = 1; std::getline(file, line); ++number) {
    std::istringstream fields(line);
    std::string name;
    Person person;
    // A name may hold spaces, since it ends at the first tab; >> skips the tab before each number.
    // An empty line fails here, and so does an age of 151.
    if (!std::getline(fields, name, '\t') || !(fields >> person.Age >> person.Balance) ||
        person.Age < 0 || person.Age > 150) {
      why = "line " + std::to_string(number) + ": no name, age and balance";
      return false;
    }
    person.Name = ScreenTextOfUtf8(name);  // the screen's code page 437
    read.push_back(person);
  }
  std::ranges::sort(read, {}, &Person::Name);
  people = std::move(read);
  return true;
}

bool WritePeople(const std::string& path, const std::vector<Person>& people, std::string& why) {
  std::ofstream file(path);
  file << std::fixed << std::setprecision(2);
  for (const Person& person : people) {
    file << Utf8OfScreenText(person.Name) << '\t' << person.Age << '\t' << person.Balance << '\n';
  }
  // Closing flushes what is still buffered, so one test catches a failed open, write or flush.
  file.close();
  if (!file) {
    why = path + ": cannot be written";
    return false;
  }
  return true;
}
