#pragma once
// The type of an imported transaction: one of the three the registry knows,
// written as they are or as fund companies and brokers name them.

#include <optional>
#include <string>
#include <string_view>

// "Deposit", "Reinvest" or "Withdraw" for the type text (letter case and
// blanks around it aside); nothing for a text that names none of them.
std::optional<std::string> RegistryType(std::string_view text);

// The texts taken for each type, for the message refusing another.
std::string RegistryTypeWords();
