#pragma once
// Check Books: every file of the books in the current directory checked
// against what the program keeps in it. Tables: their header, the count
// against the records present, the layout, the end byte. Indexes: a sound
// tree, the recorded expression and key length, the free list, and exactly
// one key for every active record and none for another. The master file
// against the funds: every active master record has its four files and
// every fund's files a master record; the share balance is the sum of the
// fund's rows by the purchase rule. A journal that is damaged (Repair sets
// it aside), or with an operation that could not be carried out into the
// books. The history of the books (TLVXHIST.LOG): whole, and its undos and
// redos in step with its operations.
// Nothing is written. The files must not be open in the program.

#include <functional>

#include "books/book_findings.h"

// Called now and then while records are read: how many so far, of how many.
using CheckProgress = std::function<void(long done, long total)>;

BookCheck CheckBooks(const CheckProgress& progress = {});
