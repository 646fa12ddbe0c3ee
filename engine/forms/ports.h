// What the form tables need from the user interfaces above them.
#pragma once

#include <cstdint>

namespace foyer {

struct ControlRecord;
struct PageRecord;

// The page is about to lose its form set: the front end puts the page's node, if it has one, on its drop list.
void DropFormPageNode(const PageRecord& page);

// A form set has been parsed into the tables at run time. No record has moved, but some may have new contents.
void RebindPageNodes();

// Its refresh group has had the question read again: the front end shows the new value in the question's rows on the
// page in front.
void ShowRefreshedQuestion(const ControlRecord& control);

}  // namespace foyer
