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

// "Deposit", "Reinvest" or "Withdraw" for a text guessed as a transaction;
// nothing for any other.
std::optional<std::string> RegistryType(std::string_view text);
