#pragma once
// The file the database library named in its last failure (SCDJFAULT), as
// it was named when opened; empty when it named none.

#include <string>

std::string LibraryFaultFile();
