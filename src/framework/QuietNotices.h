#pragma once

namespace MessageBox {

// While one lives, plain notices (a box with only OK) are not shown: what a step sets off while the program brings
// the user to the cell it is about to name has nothing to add to that one message. Questions are still asked.
class QuietNotices
{
public:
    QuietNotices();
    ~QuietNotices();
    QuietNotices(const QuietNotices&) = delete;
    QuietNotices& operator=(const QuietNotices&) = delete;
};

} // namespace MessageBox
