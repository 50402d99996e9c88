#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Small pieces every material test calculation shares: how a reading cell reads, how a result is shown, how the
// verdicts of a record become its lot decision, and the aggregate class of a material.

// A reading as the grid reads it: empty text or "-" (no reading) read 0; text that is not a number also reads 0
// here: the test-record definition refuses such a record before any calculation runs (Reading_IsNumber), and one
// with a reading missing gets no results (TestRecordDef::readingGaps).
double Reading_Value(const QString& text);
// True for empty text, "-" and a number as the number cells take it; false for anything else ("1:30", "12g", "1e3",
// "2,400").
bool Reading_IsNumber(const QString& text);
// True when the trimmed text is empty.
bool Reading_IsBlank(const QString& text);
// The message refusing a reading that is not a number, naming its cell as the user finds it ("C 1회",
// "전알칼리 3회"): the test records say it when a record is calculated, the acceptance lots where a trial is typed.
QString Reading_NotNumberMessage(const QString& cell);
// The save's word on a record kept without results, naming the reading that is not there.
QString ReadingGap_Message(const QString& reading);
// The save's word on trials typed in part, which the results and the verdict leave out, each named by the reading it
// lacks ("표준체 45㎛체 걸린 시료잔사 (Rs) 2회"); a trial never begun is left out without a word.
QString ReadingGap_PartTypedMessage(const QStringList& readings);

// The decimals of a DECIMAL cell: fallback when blank or not a whole number from 0 to 9.
int Decimals_OfCell(const QString& text, int fallback);
// x rounded half away from zero to N decimals and written with DigitRule_Format of N.
QString Result_Text(int decimals, double x);

// Lot decision from joined verdicts: "불합격" when one failed, "합격" when any verdict was given, else empty.
QString Lot_Decision(const QString& verdicts);

// True when every character of chars occurs in text (each on its own, in any order).
bool Text_HasAll(const QString& text, const QString& chars);

// Aggregate class by the name of the material tree's root above the material: fine when it holds 잔, 골 and 재,
// else coarse when it holds 굵, 은, 골 and 재, else neither.
enum class AggregateClass { None, Fine, Coarse };
AggregateClass AggregateClass_OfRoot(const QString& rootName);
