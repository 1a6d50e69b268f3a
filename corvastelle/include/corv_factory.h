#ifndef CORV_FACTORY_H
#define CORV_FACTORY_H

namespace kestrune
{
namespace corvastelle
{
class Effect;

// Creates effects of one type; registered with the application under the type's name.
class EffectFactoryBase
{
public:
    virtual ~EffectFactoryBase() = default;
    virtual Effect* create() const = 0;
};

template <class T>
class EffectFactory : public EffectFactoryBase
{
public:
    Effect* create() const override { return new T; }
};
}
}

#endif
