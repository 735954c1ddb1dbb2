#pragma once
// The last two things made for inputs that come in turn (a view that a bar makes shorter and
// taller again has two windows, two mappings, two region floors): each kept until a third is
// wanted, which takes the older one's place.

template <class T>
class LastTwo {
public:
    // The one `fits` accepts, the newest first; else the older one, for the caller to make
    // again (it fits nothing then). Either becomes the newest.
    template <class Fits>
    T& Pick(Fits&& fits) {
        if (!fits(items_[newest_])) newest_ = 1 - newest_;
        return items_[newest_];
    }

private:
    T items_[2]{};
    int newest_ = 0;
};
