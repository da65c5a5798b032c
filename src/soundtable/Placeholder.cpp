namespace bruitel {}
