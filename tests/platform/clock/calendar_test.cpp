// The civil calendar that the library, the import and the returns share.

#include "platform/clock/calendar.h"

#include <gtest/gtest.h>

namespace {

using platform::CivilDate;

struct YearCase {
  int year;
  bool leap;
  int february;
};

TEST(Calendar, LeapYearsAreTheFourthYearsBarCenturiesNotOfFourHundred) {
  for (const YearCase& c :
       {YearCase{1900, false, 28}, YearCase{2000, true, 29}, YearCase{2024, true, 29},
        YearCase{2100, false, 28}, YearCase{2023, false, 28}, YearCase{1600, true, 29}}) {
    EXPECT_EQ(platform::IsLeapYear(c.year), c.leap) << c.year;
    EXPECT_EQ(platform::DaysInMonth(c.year, 2), c.february) << c.year;
    EXPECT_EQ(platform::IsCivilDate({c.year, 2, 29}), c.leap) << c.year;
  }
}

struct DateCase {
  CivilDate date;
  bool civil;
};

TEST(Calendar, ACivilDateHasAMonthAndADayOfIt) {
  for (const DateCase& c : {DateCase{{2024, 1, 31}, true}, DateCase{{2024, 4, 30}, true},
                            DateCase{{2024, 4, 31}, false}, DateCase{{2024, 12, 31}, true},
                            DateCase{{2024, 13, 1}, false}, DateCase{{2024, 0, 1}, false},
                            DateCase{{2024, 6, 0}, false}, DateCase{{2024, -1, 5}, false}}) {
    EXPECT_EQ(platform::IsCivilDate(c.date), c.civil)
        << c.date.year << "-" << c.date.month << "-" << c.date.day;
  }
  EXPECT_EQ(platform::DaysInMonth(2024, 13), 0);
  EXPECT_EQ(platform::DaysInMonth(2024, 0), 0);
}

TEST(Calendar, TwoDigitYearsAreReadIn1950To2049) {
  struct Case {
    int twoDigits, year;
  };
  for (const Case& c : {Case{0, 2000}, Case{24, 2024}, Case{49, 2049}, Case{50, 1950},
                        Case{93, 1993}, Case{99, 1999}}) {
    EXPECT_EQ(platform::YearOfTwoDigits(c.twoDigits), c.year) << c.twoDigits;
    EXPECT_TRUE(platform::IsInTwoDigitWindow(c.year)) << c.year;
  }
  for (int year : {1949, 2050, 1900, 2100})
    EXPECT_FALSE(platform::IsInTwoDigitWindow(year)) << year;
}

TEST(Calendar, DayNumbersCountFromTheFirstOf1970) {
  struct Case {
    CivilDate date;
    int day;
  };
  for (const Case& c :
       {Case{{1970, 1, 1}, 0}, Case{{1969, 12, 31}, -1}, Case{{2000, 3, 1}, 11017},
        Case{{2024, 2, 29}, 19782}, Case{{1950, 1, 1}, -7305}, Case{{2049, 12, 31}, 29219}}) {
    EXPECT_EQ(platform::DayNumberOf(c.date), c.day) << c.day;
    const CivilDate back = platform::CivilDateOfDayNumber(c.day);
    EXPECT_EQ(back.year, c.date.year);
    EXPECT_EQ(back.month, c.date.month);
    EXPECT_EQ(back.day, c.date.day);
  }
  EXPECT_FALSE(platform::DayNumberOf({2023, 2, 29}));
  EXPECT_FALSE(platform::DayNumberOf({2024, 13, 1}));
  EXPECT_FALSE(platform::DayNumberOf({40000, 1, 1}));
}

// Every day from 1600 to 2400: its date reads back as the same day, and the
// next day is the next date of the calendar.
TEST(Calendar, DayNumbersRoundTripDayAfterDayOverEightCenturies) {
  const int first = *platform::DayNumberOf({1600, 1, 1});
  const int last = *platform::DayNumberOf({2400, 12, 31});
  CivilDate expected{1600, 1, 1};
  for (int day = first; day <= last; ++day) {
    const CivilDate date = platform::CivilDateOfDayNumber(day);
    ASSERT_TRUE(date.year == expected.year && date.month == expected.month &&
                date.day == expected.day)
        << "day " << day << " is " << date.year << "-" << date.month << "-" << date.day;
    ASSERT_EQ(platform::DayNumberOf(date), day);
    if (++expected.day > platform::DaysInMonth(expected.year, expected.month)) {
      expected.day = 1;
      if (++expected.month > 12) {
        expected.month = 1;
        ++expected.year;
      }
    }
  }
  EXPECT_EQ(expected.year, 2401);
}

}  // namespace
