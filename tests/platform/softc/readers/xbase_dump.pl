#!/usr/bin/perl
# Prints a dBASE table as an independent reader sees it.
# Usage: xbase_dump.pl TABLE
# Lines: the record count, one line per field (name type length decimals),
# then every record by number with its deleted flag and values joined by "|".
use strict;
use warnings;
use XBase;

my $table = XBase->new(name => $ARGV[0]) or die XBase->errstr;
print "records ", $table->last_record + 1, "\n";
my @names = $table->field_names;
my @types = $table->field_types;
my @lengths = $table->field_lengths;
my @decimals = $table->field_decimals;
for my $i (0 .. $#names) {
  print "field $names[$i] $types[$i] $lengths[$i] $decimals[$i]\n";
}
for my $n (0 .. $table->last_record) {
  my ($deleted, @values) = $table->get_record($n);
  die XBase->errstr unless defined $deleted;
  print "record ", $n + 1, " ", ($deleted ? "deleted" : "active"), " ",
    join("|", map { defined $_ ? $_ : "undef" } @values), "\n";
}
$table->close;
