/*
 * Each function computes the new page and button states from its arguments and keeps nothing
 * between calls.
 */
#include "PageButtons.h"

#include <algorithm>

PageMove firstPage(int, int, PageButtons b)
{
    b.next = b.last = true;
    b.first = b.previous = false;
    return {1, b};
}

PageMove previousPage(int page, int, PageButtons b)
{
    if (page >= 2)
        --page;
    b.next = b.last = true;
    // From page 2 the step gives 1, so both backward buttons go off.
    if (page <= 1)
        b.first = b.previous = false;
    return {std::max(page, 1), b};
}

PageMove nextPage(int page, int pageCount, PageButtons b)
{
    if (page < pageCount)
        ++page;
    b.first = b.previous = true;
    if (page >= pageCount)
        b.next = b.last = false;
    return {page, b};
}

PageMove lastPage(int, int pageCount, PageButtons b)
{
    b.first = b.previous = true;
    b.next = b.last = false;
    // With 0 pages the result is still page 1.
    return {std::max(pageCount, 1), b};
}
