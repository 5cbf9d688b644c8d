#!/usr/bin/perl
# Prints a character-key NTX index as an independent reader sees it.
# Usage: ntx_dump.pl INDEX [KEY]
# Lines: the header's key length and expression, every entry in index order
# as "entry [KEY] RECORD", and with KEY the first entry at or after KEY as
# "found [KEY] RECORD" (or "found none").
use strict;
use warnings;
use XBase::Index;

my $index = XBase::Index->new($ARGV[0], type => 'char') or die XBase::Index->errstr;
print "keylength $index->{key_length}\n";
print "expression $index->{key_string}\n";
$index->prepare_select or die $index->errstr;
while (my ($key, $record) = $index->fetch) {
  print "entry [$key] $record\n";
}
if (defined $ARGV[1]) {
  $index->prepare_select_eq($ARGV[1]) or die $index->errstr;
  my ($key, $record) = $index->fetch;
  print defined $key ? "found [$key] $record\n" : "found none\n";
}
