#pragma once
// The type of an imported row: one of the three transactions the registry
// knows, or a row of another kind (a cash dividend, a fee, a transfer of
// cash) that is no transaction of the fund and is skipped. Guessed from the
// words the type's text contains, as fund companies and brokers write them
// in English, German, French and Dutch.

#include <optional>
#include <string>
#include <string_view>

enum class TypeChoice { Deposit, Reinvest, Withdraw, Skip };
inline constexpr TypeChoice kTypeChoices[] = {TypeChoice::Deposit, TypeChoice::Reinvest,
                                              TypeChoice::Withdraw, TypeChoice::Skip};

// "Deposit", "Reinvest", "Withdraw" or "Skip".
const char* TypeChoiceName(TypeChoice choice);
std::optional<TypeChoice> TypeChoiceNamed(std::string_view name);

// What a type text becomes, from the words it contains (letter case and
// blanks aside); nothing for a text that names no kind of row known.
std::optional<TypeChoice> GuessTypeChoice(std::string_view text);

// The shares a row's cell gives: none (empty, 0), or a count and its sign.
enum class RowShares { None, Negative, Positive };

// What one row becomes when the user has not chosen for its type text: the
// text's guess, except for a row of another kind that moves shares, which
// is never skipped. A fee paid in shares sells them (Withdraw); a transfer
// of shares (of units between plans or accounts) comes in or goes out as
// its words say, or goes out when the count is negative; any other row
// moving shares (a transfer of no direction, a dividend) has no guess: the
// user chooses.
// A payout (a dividend, a distribution, a capital gain) whose units come in
// at a price (priced: the row gives one) is the payout reinvested.
std::optional<TypeChoice> GuessRowChoice(std::string_view text, RowShares shares,
                                         bool priced = false);

// Whether the text names a payout of the fund (a dividend, a distribution,
// a capital gain).
bool IsPayoutText(std::string_view text);

// Whether the text is a fee's, taxes' or charges': such a row sells shares
// whatever the signs its file writes.
bool IsFeeText(std::string_view text);

// "Deposit", "Reinvest" or "Withdraw" for a text guessed as a transaction;
// nothing for any other.
std::optional<std::string> RegistryType(std::string_view text);
