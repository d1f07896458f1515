#pragma once
// The four page buttons of the preview tab and which of them can be used after each
// one moves the page: first, previous, next and last (BtnFirst, BtnIndietro,
// BtnLast, BtnAvanti). Pages count from 1 and stay within 1..page count.
struct PageButtons {
    bool first = false;
    bool previous = false;
    bool next = true;
    bool last = true;

    bool operator==(const PageButtons&) const = default;

    // Showing the preview tab: only forward.
    static PageButtons onPreviewShown() { return {}; }
};

struct PageMove {
    int page = 1;
    PageButtons buttons;
};

PageMove firstPage(int page, int pageCount, PageButtons buttons);
PageMove previousPage(int page, int pageCount, PageButtons buttons);
PageMove nextPage(int page, int pageCount, PageButtons buttons);
PageMove lastPage(int page, int pageCount, PageButtons buttons);
