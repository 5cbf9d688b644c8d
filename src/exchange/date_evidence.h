#pragma once
// When every date of a file reads in two forms, what else the file says
// of how it writes them: dates read the right way run in order where the
// other way jumps about, and a file written where days come first (a
// decimal comma, header words of such a language, euros or pounds) does
// not write months first. Only what the file itself shows is weighed.

#include <string>
#include <vector>

#include "exchange/csv_dates.h"
#include "exchange/import_guess.h"

struct DateForms {
  std::vector<DateFormat> forms;  // the forms left: one, or several to ask about
  std::string why;                // what chose the one, when evidence did
};

// The forms of the dates of the column under the table's start, after the
// file's evidence; the number form is the one the import reads numbers in.
DateForms DateFormsOfFile(const std::vector<platform::CsvRow>& rows, const TableStart& start,
                          int column, const NumberFormat& numbers);

// The forms of the samples (in the file's order) left by the evidence.
DateForms DateFormsOfSamples(const std::vector<std::string>& samples, bool dayFirstPlace);

// Whether the file is written where days come before months.
bool WrittenDayFirst(const std::vector<platform::CsvRow>& rows, const TableStart& start,
                     const NumberFormat& numbers);
