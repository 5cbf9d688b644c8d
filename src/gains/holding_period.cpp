#include "gains/holding_period.h"

#include "analysis/day_numbers.h"

int Anniversary(int acquired) {
  platform::CivilDate date = platform::CivilDateOfDayNumber(acquired);
  date.year += 1;
  if (date.month == 2 && date.day == 29) date.day = 28;
  return DayOfCivilDate(date);
}

Term TermOf(int acquired, int sold) {
  return sold > Anniversary(acquired) ? Term::Long : Term::Short;
}
