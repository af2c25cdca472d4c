// This binary's counting allocation functions: the same as the containers tests' own.
#include "tests/containers/AllocCounter.cpp"
