namespace bruitel::testing {}
