#!/usr/bin/perl
# Writes mix_table.xls, the binary-format workbook of the workbook reader's test (Debian package
# libspreadsheet-writeexcel-perl; run once, the .xls is kept beside this script):
#   perl mix_table_xls.pl
# The cover sheet comes first and the mix sheet is the one the workbook opens on; the table starts at B3 so that the
# used range does not begin at A1. The same rows are written as .xlsx by the test itself.
use strict;
use warnings;
use utf8;
use Spreadsheet::WriteExcel;

my $book = Spreadsheet::WriteExcel->new('mix_table.xls') or die "mix_table.xls: $!";
my $cover = $book->add_worksheet('표지');
$cover->write_string(0, 0, '시방배합표 (표지)');
my $sheet = $book->add_worksheet('배합표');
$sheet->activate();

# A cell starting with "#" is a number; an empty text is left unwritten.
my @rows = (
    [ '일련번호', '설계코드', '배합비',    'W/C',   'C1',   '비고' ],
    [ '#1',       '0012',     '25-24-150', '#48.5', '#320', '' ],
    [ '#2',       '13',       '25-27-150', '#45',   '#335.5', 'AE감수제 0.8%' ],
);
for my $r (0 .. $#rows) {
    for my $c (0 .. $#{ $rows[$r] }) {
        my $v = $rows[$r][$c];
        next if $v eq '';
        if ($v =~ /^#(.*)$/) {
            $sheet->write_number($r + 2, $c + 1, $1);
        } else {
            $sheet->write_string($r + 2, $c + 1, $v);
        }
    }
}
$book->close() or die "mix_table.xls: $!";
