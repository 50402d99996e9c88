#!/usr/bin/perl
# Writes plan_day.xls, the binary-format workbook of a vendor's day of deliveries that the workbook adapter's test
# imports (Debian package libspreadsheet-writeexcel-perl; run once, the .xls is kept beside this script):
#   perl plan_day_xls.pl
# The same rows are written as .xlsx by the test itself; a cover sheet comes first and the day is the active sheet.
use strict;
use warnings;
use utf8;
use Spreadsheet::WriteExcel;

my $book = Spreadsheet::WriteExcel->new('plan_day.xls') or die "plan_day.xls: $!";
$book->add_worksheet('표지')->write_string(0, 0, '출하현황');
my $sheet = $book->add_worksheet('출하');
$sheet->activate();

# A cell starting with "#" is a number; an empty text is left unwritten.
my @rows = (
    [ '비고', '거래처명', '현장명', '규격', '품목명',    '지시수량', '출하수량' ],
    [ '',     '가나',     '현장',   '#12',  '25-30-180', '#6',       '#3' ],
    [ 'x',    '다라',     '현장2',  '99',   '25-30-180', '#2.5',     '' ],
);
for my $r (0 .. $#rows) {
    for my $c (0 .. $#{ $rows[$r] }) {
        my $v = $rows[$r][$c];
        next if $v eq '';
        if ($v =~ /^#(.*)$/) {
            $sheet->write_number($r, $c, $1);
        } else {
            $sheet->write_string($r, $c, $v);
        }
    }
}
$book->close() or die "plan_day.xls: $!";
