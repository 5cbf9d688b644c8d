#include "exchange/regional_header_words.h"

const HeaderWords& RegionalDateWords() {
  static const HeaderWords words = {
      // The day of the trade before any other day a row gives.
      {"tehingu", 0},     {"darījuma", 0},   {"darijuma", 0},  {"sandorio", 0},
      {"operacijos", 0},  {"tranzac", 0},    {"transaksi", 0},
      {"kuupäev", 2},     {"kuupaev", 2},    {"datums", 2},    {"tanggal", 2},
      {"tgl", 2, true},
  };
  return words;
}

const HeaderWords& RegionalNavWords() {
  static const HeaderWords words = {
      // Amounts and counts of units are never the NAV.
      {"nominal", kNotThisRole},
      {"jumlah", kNotThisRole},
      {"osakute", kNotThisRole},
      {"skaits", kNotThisRole},
      {"skaičius", kNotThisRole},
      {"unități", kNotThisRole},
      {"unitati", kNotThisRole},
      {"cuotapartes", kNotThisRole},
      {"valor cuotaparte", 0},
      {"puhasväärtus", 0},
      {"puhasvaartus", 0},
      {"daļas vērtība", 0},
      {"dalas vertiba", 0},
      {"aktīvu vērtība", 0},
      {"vieneto vert", 0},
      {"vieneto kaina", 0},
      {"grynųjų aktyvų", 0},
      {"vuan", 0},
      {"valoare unitar", 0},
      {"vrednost enote", 0},
      {"vep", 0, true},
      {"vep (", 0},
      {"nab", 0, true},
      {"nab/", 0},
      {"nab (", 0},
      {"nilai aktiva", 0},
      {"navpu", 0},
      // A value "per unit" is a price whatever else the name says.
      {"per unit", 1},
      {"/unit ", 1},
      {"/unit(", 1},
      {"/ unit ", 1},
      {"osaku hind", 1},
      {"kaina", 1},
      {"harga", 1},
      {"preț", 1},
      {"pret", 1, true},
  };
  return words;
}

const HeaderWords& RegionalTypeWords() {
  static const HeaderWords words = {
      {"liik", 0},  {"veids", 0},      {"tipas", 0},       {"rūšis", 0},
      {"jenis", 0}, {"tip ", 0},       {"operațiune", 1},  {"operatiune", 1},
      {"operacij", 1}, {"keterangan", 3}, {"selgitus", 3},  {"apraksts", 3},
      {"aprašymas", 3},
  };
  return words;
}

const HeaderWords& RegionalDollarsWords() {
  static const HeaderWords words = {
      // A price per unit and a count of units are never the amount.
      {"per unit", kNotThisRole},
      {"/unit ", kNotThisRole},
      {"/unit(", kNotThisRole},
      {"/ unit ", kNotThisRole},
      {"nab", kNotThisRole},
      {"jumlah unit", kNotThisRole},
      {"puhasväärtus", kNotThisRole},
      {"vērtība", kNotThisRole},
      {"vertiba", kNotThisRole},
      {"vieneto", kNotThisRole},
      {"vuan", kNotThisRole},
      {"unitar", kNotThisRole},
      {"nominal", 0},
      {"sumă", 0},
      {"suma", 0},
      {"summa", 0},
      {"jumlah", 1},
      {"valoare", 2},
  };
  return words;
}

const HeaderWords& RegionalSharesWords() {
  static const HeaderWords words = {
      // A price or a value per unit is never the units.
      {"valor", kNotThisRole},
      {"per unit", kNotThisRole},
      {"/unit ", kNotThisRole},
      {"/unit(", kNotThisRole},
      {"/ unit ", kNotThisRole},
      {"nab", kNotThisRole},
      {"puhasväärtus", kNotThisRole},
      {"hind", kNotThisRole},
      {"vērtība", kNotThisRole},
      {"vertiba", kNotThisRole},
      {"vertė", kNotThisRole},
      {"verte", kNotThisRole},
      {"kaina", kNotThisRole},
      {"vuan", kNotThisRole},
      {"unitar", kNotThisRole},
      {"vrednost", kNotThisRole},
      {"harga", kNotThisRole},
      // A running balance of units is not the row's units.
      {"sold unit", kNotThisRole},
      {"cuotaparte", 0},
      {"osakute", 0},
      {"osakud", 0},
      {"osakuid", 0},
      {"daļu skaits", 0},
      {"dalu skaits", 0},
      {"daļas", 0},
      {"vienetų", 0},
      {"vienetu", 0},
      {"vienetai", 0},
      {"kiekis", 0},
      {"unități", 0},
      {"unitati", 0},
      {"število enot", 0},
      {"stevilo enot", 0},
      {"jumlah unit", 0},
      {"unit penyertaan", 0},
  };
  return words;
}

bool NamesAChange(std::string_view lowerName) {
  static constexpr std::string_view kWords[] = {
      "%",          "+/-",        "diff",       "chg",        "var.",       "variation",  "variac",
      "performance", "ytd",
      "variaç",     "variaz",     "variație",   "variatie",   "veränderung", "änderung",
      "sprememba",  "muutus",     "muutos",     "izmaiņ",     "pokyt",      "perubahan",
      "schimbare",  "zmiana",     "změna",      "zmena",      "változás",   "förändring",
      "endring",    "ændring",    "verandering", "wijziging", "diferencia", "differenza",
      "differenz",  "écart",      "ecart",      "μεταβολή",   "değişim",    "前日比",
      "涨跌",       "漲跌",       "增长率",     "增長率",     "전일대비",   "등락",
  };
  for (std::string_view word : kWords)
    if (lowerName.find(word) != std::string_view::npos) return true;
  // "Change", but not inside "Exchange" (a rate or a place).
  for (std::size_t at = lowerName.find("change"); at != std::string_view::npos;
       at = lowerName.find("change", at + 1))
    if (at < 2 || lowerName.substr(at - 2, 2) != "ex") return true;
  return false;
}
