// Stands in for the desktop window under `make run`: says it is open and stays until it is ended.
console.log('window: open')
setInterval(() => {}, 60_000)
