/*
 * Holds the tip files as pairs of file name and complete text, which the tips generator walks by
 * index from 0 to kTipTextCount - 1. It appends each name to the DATA folder's path and puts a
 * carriage return before every "\n", so the texts here must keep plain "\n" ends. A new row is
 * written with no other change, but the objectives' lists of tips are separate text in the
 * generator. The picture name in the mk10adde.txt text is typed out and must stay equal to
 * kTenFramePicture, under which the picture is saved. The header's extern declarations give both
 * constants external linkage, so it must stay included.
 */
#include "sample/tips/tiptexts.h"

// Lines of a tip file are joined without a blank, so every text line that goes on ends in
// one. Each tip starts with its title in blue and ends with an empty row, so that the tips
// of one objective read one after the other in the same window.
const TipText kTipTexts[] = {
    {"counton.txt",
     "# Counting on\n"
     "%F001%UCounting on%U%F016%N\n"
     "Start with the bigger number and say it in your head. Then count on the smaller \n"
     "number: for 3 + 8 think \"8\" and count 9, 10, 11. So 3 + 8 = 11.%N%N\n"},
    {"doubles.txt",
     "# Doubles\n"
     "%F001%UDoubles%U%F016%N\n"
     "Learn the doubles by heart: 2 + 2 = 4, 3 + 3 = 6, 4 + 4 = 8, 5 + 5 = 10, \n"
     "6 + 6 = 12, 7 + 7 = 14, 8 + 8 = 16 and 9 + 9 = 18. They help with many other \n"
     "facts.%N%N\n"},
    {"findlgdb.txt",
     "# Find the larger number\n"
     "%F001%UBig number first%U%F016%N\n"
     "In an addition the order does not matter: 2 + 9 is the same as 9 + 2. Find the \n"
     "larger number first and start from it.%N%N\n"},
    {"dblplus1.txt",
     "# Doubles plus one\n"
     "%F001%UDoubles plus one%U%F016%N\n"
     "When the two numbers are next to each other, use a double. 6 + 7 is 6 + 6 and \n"
     "one more: 12 + 1 = 13.%N%N\n"},
    {"mk10adde.txt",
     "# Make ten\n"
     "%F001%UMake a ten%U%F016%N\n"
     "Ten is easy to add to. For 7 + 5, move 3 from the 5 to the 7 to make 10. \n"
     "Then 10 + 2 = 12.\n"
     "\\image tipten.pcx\n"
     "Seven counters and three empty spaces: three more make ten.%N%N\n"},
    {"adding9s.txt",
     "# Adding nine\n"
     "%F001%UAdding 9%U%F016%N\n"
     "Nine is one less than ten. Add 10 and take one away: 9 + 6 is 16 - 1 = 15.%N%N\n"},
    {"breakapt.txt",
     "# Break it apart\n"
     "%F001%UBreak it apart%U%F016%N\n"
     "Split a number into easy parts. 8 + 6 is 8 + 2 + 4: first make 10, then add 4 \n"
     "to get 14.%N%N\n"},
    {"countbck.txt",
     "# Counting back\n"
     "%F001%UCounting back%U%F016%N\n"
     "To take away 1, 2 or 3, count back from the bigger number. For 11 - 3 count \n"
     "10, 9, 8. So 11 - 3 = 8.%N%N\n"},
    {"countup.txt",
     "# Counting up\n"
     "%F001%UCounting up%U%F016%N\n"
     "When the two numbers are close, count up from the smaller one. For 13 - 11 \n"
     "count 12, 13: that is 2 steps, so 13 - 11 = 2.%N%N\n"},
    {"subfrm10.txt",
     "# Take away from ten\n"
     "%F001%UTake away from 10%U%F016%N\n"
     "For 15 - 7, take the 7 from the 10 to get 3, then add the 5 that was left: \n"
     "3 + 5 = 8.%N%N\n"},
    {"0proper.txt",
     "# Zero in multiplication\n"
     "%F001%UZero times anything%U%F016%N\n"
     "Zero groups of any size hold nothing at all. 0 x 7 = 0 and 7 x 0 = 0.%N%N\n"},
    {"mulby0.txt",
     "# Times zero\n"
     "%F001%UTimes 0%U%F016%N\n"
     "Any number times 0 is 0: 9 x 0 = 0.%N%N\n"},
    {"mulby1.txt",
     "# Times one\n"
     "%F001%UTimes 1%U%F016%N\n"
     "One group of a number is the number itself: 6 x 1 = 6.%N%N\n"},
    {"mulby2.txt",
     "# Times two\n"
     "%F001%UTimes 2%U%F016%N\n"
     "Times 2 is a double: 2 x 8 = 8 + 8 = 16.%N%N\n"},
    {"mulby3.txt",
     "# Times three\n"
     "%F001%UTimes 3%U%F016%N\n"
     "Double the number and add it once more: 3 x 7 = 14 + 7 = 21.%N%N\n"},
    {"mulby4.txt",
     "# Times four\n"
     "%F001%UTimes 4%U%F016%N\n"
     "Double, then double again: 4 x 6 is 12 doubled, which is 24.%N%N\n"},
    {"mulby5.txt",
     "# Times five\n"
     "%F001%UTimes 5%U%F016%N\n"
     "Count by fives: 5, 10, 15, 20... Times 5 always ends in 0 or 5. 5 x 7 = 35.%N%N\n"},
    {"mulby9.txt",
     "# Times nine\n"
     "%F001%UTimes 9%U%F016%N\n"
     "Times 10, then take the number away once: 9 x 6 is 60 - 6 = 54. The digits of \n"
     "the answer add up to 9: 5 + 4 = 9.%N%N\n"},
    {"mulby10s.txt",
     "# Times ten\n"
     "%F001%UTimes 10%U%F016%N\n"
     "Put a 0 on the end of the number: 10 x 7 = 70, and 10 x 12 = 120.%N%N\n"},
    {"squares.txt",
     "# Squares\n"
     "%F001%USquares%U%F016%N\n"
     "A number times itself makes a square: 3 x 3 = 9, 6 x 6 = 36, 7 x 7 = 49, \n"
     "8 x 8 = 64. Learn them by heart.%N%N\n"},
    {"break#s.txt",
     "# Break a number apart to multiply\n"
     "%F001%UBreak the number apart%U%F016%N\n"
     "7 x 8 is 7 x 4 and 7 x 4 again: 28 + 28 = 56.%N%N\n"},
    {"findmiss.txt",
     "# Find the missing number\n"
     "%F001%UThe missing number%U%F016%N\n"
     "For 4 x ? = 28 ask: four times what makes 28? Use the facts you know: \n"
     "4 x 7 = 28, so the missing number is 7.%N%N\n"},
    {"0indiv.txt",
     "# Zero in division\n"
     "%F001%UZero divided%U%F016%N\n"
     "Zero shared among any number of friends gives each one nothing: 0 / 5 = 0. \n"
     "%F004You can never divide by 0.%F016%N%N\n"},
    {"1indiv.txt",
     "# One in division\n"
     "%F001%UDividing by 1%U%F016%N\n"
     "Dividing by 1 leaves the number as it is: 8 / 1 = 8. A number divided by \n"
     "itself is 1: 8 / 8 = 1.%N%N\n"},
    {"fastdiv.txt",
     "# Think multiplication\n"
     "%F001%UThink times%U%F016%N\n"
     "To find 42 / 6 ask: 6 times what is 42? 6 x 7 = 42, so 42 / 6 = 7.%N%N\n"},
    {"placeval.txt",
     "# Place value\n"
     "%F001%UPlace value%U%F016%N\n"
     "Line the numbers up by their ones, tens and hundreds. Add the ones first, then \n"
     "the tens, then the hundreds.%N%N\n"},
    {"remember.txt",
     "# Remember\n"
     "%F001%URemember%U%F016%N\n"
     "When a column adds up to 10 or more, write the ones and carry the ten to the \n"
     "next column.%N%N\n"},
    {"facts.txt",
     "# Facts\n"
     "%F001%UKnow your facts%U%F016%N\n"
     "Say the facts you are not sure of out loud, a few every day. Soon you will know \n"
     "them without counting.%N%N\n"},
    {"lft2rght.txt",
     "# Left to right\n"
     "%F001%ULeft to right%U%F016%N\n"
     "For a quick guess, add the biggest places first: 46 + 32 is 70 and then 8 more, \n"
     "78.%N%N\n"},
    {"finalwrd.txt",
     "# The last word\n"
     "%F032%UA last word%U%F016%N\n"
     "Take your time, check your answer and have fun. You can do it!%N\n"},
};

// Has to be computed here, where the initialiser fixes the array's length: the header declares
// kTipTexts without a bound, so sizeof on it fails in other files. The total size divided by the
// size of one row gives the rows: with 8-byte pointers a row takes 16 bytes, and 480 / 16 = 30.
// Rows added or removed above are therefore counted without an edit here. The value is a
// compile-time constant, so it is set before any code runs. It is an int to match the loop index
// that the generator compares with it.
const int kTipTextCount = sizeof kTipTexts / sizeof kTipTexts[0];
