#!/usr/bin/perl
# Makes a dBASE III table with another tool: the master layout with a date
# field added, three records, the third marked deleted.
# Usage: xbase_create.pl TABLE
use strict;
use warnings;
use XBase;

my $table = XBase->create(
  name => $ARGV[0],
  version => 3,
  field_names => [qw(NAME NAV SHARES UP_OR_DOWN DATE)],
  field_types => [qw(C N N C D)],
  field_lengths => [12, 7, 13, 1, 8],
  field_decimals => [0, 2, 3, 0, 0],
) or die XBase->errstr;
$table->set_record(0, '!ABC.dbf', 12.34, 100.5, '+', '19930501') or die $table->errstr;
$table->set_record(1, '!xyz.dbf', -3.5, 0, '-', undef) or die $table->errstr;
$table->set_record(2, '!DEL.dbf', 1, 2.25, '=', '20070105') or die $table->errstr;
$table->delete_record(2) or die $table->errstr;
$table->close or die $table->errstr;
