/*
 * Steps along a run of rows: reads one row by its index, or cuts the run so that it starts at a
 * given row.
 */
#include "shapes/row_runs.h"

void rowOfRun(fmpz* p, fmpz* q, const Run& run, const fmpz* j) {
  fmpz_set(p, run.p.get());
  fmpz_addmul(p, j, run.dp.get());
  fmpz_set(q, run.q.get());
  fmpz_addmul(q, j, run.dq.get());
}

Run runFrom(const Run& run, const fmpz* j) {
  Run rest;
  rowOfRun(rest.p.get(), rest.q.get(), run, j);
  fmpz_set(rest.dp.get(), run.dp.get());
  fmpz_set(rest.dq.get(), run.dq.get());
  fmpz_sub(rest.n.get(), run.n.get(), j);
  return rest;
}
