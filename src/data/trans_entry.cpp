#include "data/trans_entry.h"

#include <cstdio>
#include <vector>

#include "data/field_values.h"
#include "data/typed_excerpt.h"

namespace {

std::string FixedText(double value, int decimals) {
  std::vector<char> buffer(400);
  std::snprintf(buffer.data(), buffer.size(), "%.*f", decimals, value);
  return buffer.data();
}

// The largest and the smallest value a numeric field prints in its width.
std::string LargestText(NumericField field) {
  return std::string(static_cast<size_t>(field.width - field.decimals - 1), '9') + "." +
         std::string(static_cast<size_t>(field.decimals), '9');
}
std::string SmallestText(NumericField field) {
  // append, not "-" + ...: GCC 12 warns falsely (-Wrestrict) on that at -O3.
  return std::string(1, '-')
      .append(static_cast<size_t>(field.width - field.decimals - 2), '9')
      .append(1, '.')
      .append(static_cast<size_t>(field.decimals), '9');
}

std::optional<EntryRefusal> ReadNumber(EntryField entryField, const std::string& label,
                                       const std::string& text, NumericField field, double& value) {
  if (!ReadWholeNumber(text, value))
    return EntryRefusal{entryField,
                        "The " + label + " entry " + TypedExcerpt(text) + " is not a number."};
  if (auto message = CheckFieldValue(label, text, value, field))
    return EntryRefusal{entryField, *message};
  return std::nullopt;
}

}  // namespace

std::optional<std::string> CheckFieldValue(const std::string& label, const std::string& typed,
                                           double value, NumericField field) {
  if (FitsNumericField(value, field)) return std::nullopt;
  const std::string quoted = TypedExcerpt(typed);
  if (value > 0)
    return "The " + label + " value " + quoted + " is too large for the fund's records (at most " +
           LargestText(field) + ").";
  return "The " + label + " value " + quoted + " is too small for the fund's records (at least " +
         SmallestText(field) + ").";
}

std::optional<std::string> CheckShareBalance(double balance) {
  if (FitsNumericField(balance, kSharesField)) return std::nullopt;
  return "The fund's share balance would become " + FixedText(balance, kSharesField.decimals) +
         ", which the fund's records cannot hold (" + SmallestText(kSharesField) + " to " +
         LargestText(kSharesField) + ").";
}

std::optional<EntryRefusal> ReadTransEntry(const TransEntryTexts& texts, TransEntry& entry) {
  entry.date = texts.date;
  entry.type = texts.type;
  if (!IsValidDateText(texts.date))
    return EntryRefusal{EntryField::kDate, "The date " + TypedExcerpt(texts.date) +
                                               " is not a valid date (MM/DD/YY)."};
  if (auto refusal =
          ReadNumber(EntryField::kDollars, "Dollars", texts.dollars, kDollarsField, entry.dollars))
    return refusal;
  if (auto refusal = ReadNumber(EntryField::kNav, "NAV", texts.nav, kNavField, entry.nav))
    return refusal;
  // Shares are computed from the NAV, and a NAV the record keeps as 0.00
  // would stand beside shares computed from a NAV it does not keep.
  if (!IsPositiveNav(entry.nav))
    return EntryRefusal{EntryField::kNav,
                        "The NAV entry " + TypedExcerpt(texts.nav) +
                            " must be above 0 (0.01 or more once rounded to cents)."};
  if (auto refusal =
          ReadNumber(EntryField::kShares, "Shares", texts.shares, kSharesField, entry.shares))
    return refusal;
  // The totals and the share balance take the amounts the record keeps
  // (2.675 dollars are 2.68), so that they agree with the stored rows.
  entry.dollars = RoundToDecimals(entry.dollars, kDollarsField.decimals);
  entry.shares = RoundToDecimals(entry.shares, kSharesField.decimals);
  return std::nullopt;
}
