#include <gtest/gtest.h>

#include "qm/common/reportfamily.h"
#include "qm/common/test/reportfixture.h"
#include "qm/printmenu/menu.h"
#include "qm/printmenu/movements.h"
