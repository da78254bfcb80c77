// The programming interface of the platform: everything a module of the suite may call.
#pragma once

#include <win/kernel.h>
#include <win/resource.h>
#include <win/types.h>
#if __has_include(<win/gdi.h>)
#include <win/gdi.h>
#endif
#if __has_include(<win/user.h>)
#include <win/user.h>
#endif
