#ifndef STAR_H
#define STAR_H

#include "mb_vector3.h"

// One placed object of a random layout: a star, a streak, a slab or a house. Each effect reads
// only the members it needs; the record keeps one layout for all of them.
struct Star
{
    kestrune::mathbase::Vector3f mColor;
    kestrune::mathbase::Vector3f mPos;
    kestrune::mathbase::Vector3f mSize;
};

#endif
