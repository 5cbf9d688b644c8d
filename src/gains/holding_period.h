#pragma once
// How long shares were held, for the term of a gain: long when they are
// sold after the anniversary of the day they were acquired (held more than a
// year), short otherwise. Shares acquired on February 29 have their
// anniversary on February 28 of the next year.

enum class Term { Short, Long };

// The anniversary of the day (day numbers, days since 1970-01-01).
int Anniversary(int acquired);
// The term of shares acquired on one day and sold on another.
Term TermOf(int acquired, int sold);
