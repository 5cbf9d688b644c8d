#include "platform/clock/clock.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace platform {
namespace {

std::optional<CivilDate> g_override;

std::optional<CivilDate> FromEnvironment() {
  const char* text = std::getenv("TALLIVEX_TODAY");
  if (text == nullptr) return std::nullopt;
  CivilDate d{};
  char tail = 0;
  if (std::sscanf(text, "%4d-%2d-%2d%c", &d.year, &d.month, &d.day, &tail) != 3) return std::nullopt;
  if (d.month < 1 || d.month > 12 || d.day < 1 || d.day > 31) return std::nullopt;
  return d;
}

}  // namespace

CivilDate Today() {
  if (g_override) return *g_override;
  if (auto env = FromEnvironment()) return *env;
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return CivilDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

void SetTodayOverride(std::optional<CivilDate> date) { g_override = date; }

}  // namespace platform
