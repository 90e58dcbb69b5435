/*
 * Registers the base type of table rows for reflection.
 */
#include "core/Table.h"

REFLECT(TableData, engine::Object);
