# The two commands of Зарн. Each installs what it needs (apt packages, npm ci) itself.
#   make run   builds everything and runs the program against the local demo server
#   make test  runs every test suite
.PHONY: run test
run:
	tools/run.sh
test:
	tools/test.sh
