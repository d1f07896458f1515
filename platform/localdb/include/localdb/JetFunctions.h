#pragma once
// Functions of the original SQL dialect (Jet / VBA) for SQLite, with their original
// meaning. localdb::Database registers them on every connection it opens; other layers
// that open SQLite files themselves call registerJetFunctions on their handle.
//
//   IIf(c, a, b)        c true (non-zero) -> a, else b (Null counts as false)
//   Nz(v [, alt])       v, or alt when v is Null ('' without alt, as in a query)
//   CInt(x), CLng(x)    rounded half to even; 16 / 32-bit range else error 6 (Overflow)
//   CDbl(x), CStr(x)    text <-> number; Null -> error 94 (Invalid use of Null),
//                       text that is no number -> error 13 (Type mismatch)
//   Int(x), Fix(x)      round down / toward zero; Null -> Null
//   Mid(s, start [, n]), Left(s, n), Right(s, n), Len(s)   1-based, Null -> Null
//   Trim, LTrim, RTrim  blanks only; UCase, LCase
//   InStr([start,] s1, s2 [, compare])   1-based, 0 when not found, without regard to
//                       case unless compare = 0
//   Val(s)              the leading number of s ("." decimal, blanks ignored, &H/&O)
//   First(x), Last(x)   aggregates: the value of the first / last row in scan order
// The $ forms (Mid$, Left$, Right$, Trim$, LTrim$, RTrim$, UCase$, LCase$) are
// the same functions. Names work in any letter case. LEFT and RIGHT are keywords of
// SQLite's grammar: write Left$( / Right$( or the quoted "Left"( in SQL. Errors raised inside a function
// reach the caller as platform::Error with the VBA number (5, 6, 13, 94).
struct sqlite3;

namespace localdb {
// Returns false when SQLite refused a registration.
bool registerJetFunctions(sqlite3* db);
}
