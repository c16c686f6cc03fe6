/*
 * Checks that activation alone leaves a computed result and no error boxes.
 */
#include "form_fixture.h"

TEST_F(StartedForm, OpensWithTheRoundTubeComputed) {
  EXPECT_EQ(form.V.Text(), "94,2");
  EXPECT_TRUE(errors.boxes.empty());
}
