#pragma once
#include <printdoc/Document.h>

// A document of a title, a table of customers over several pages and a foot text on
// every page, as the data document looks.
void buildSample(printdoc::Document& doc, int rows = 120);
