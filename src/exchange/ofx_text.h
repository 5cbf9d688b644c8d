#pragma once
// What the program reads from an OFX or QFX file's text itself, beside
// libofx: whether a file is one at all (its header, not its name), and the
// dates as the file writes them. libofx turns a date into a time in UTC and
// drops the zone the file gave it, so an evening trade in New York would be
// booked on the next day; the books keep the day the statement names.

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// The start of a file: an OFX header, SGML ("OFXHEADER:100") or XML
// ("<?xml ...?>" then "<?OFX ...?>"), after a byte order mark and blank
// lines.
bool StartsAsOfx(std::string_view head);

// The dates of a statement as written, YYYYMMDD (the first eight digits of
// the element's text; empty when they are no digits).
struct OfxWrittenDates {
  // DTTRADE of each INVTRAN by its FITID, in the file's order (a FITID may
  // come again in another account).
  std::map<std::string, std::vector<std::string>> trades;
  // DTPRICEASOF of each INVPOS by its UNIQUEID, in the file's order.
  std::map<std::string, std::vector<std::string>> positions;
  std::string start;  // the first DTSTART of a transaction list
};

OfxWrittenDates ReadWrittenDates(std::string_view text);

// Takes the first of the dates left under the key; empty when none is.
std::string TakeDate(std::map<std::string, std::vector<std::string>>& dates, const std::string& key,
                     std::map<std::string, std::size_t>& taken);
