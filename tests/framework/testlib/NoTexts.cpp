// A library that loads but has no text look-up.
extern "C" __attribute__((visibility("default"))) int SomethingElse()
{
    return 1;
}
