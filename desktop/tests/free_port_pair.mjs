// Prints a port P such that P and P + 1 are free on the loopback address: a test backend's own and
// its database's. Drawn at random below the range the system gives outgoing connections, so no
// connection takes it later and two build trees seldom draw the same.
import { readFileSync } from 'node:fs'
import net from 'node:net'

const LOWEST = 20000
const [outgoingFrom] = readFileSync('/proc/sys/net/ipv4/ip_local_port_range', 'utf8').trim().split(/\s+/)
const highest = Math.max(Number(outgoingFrom) - 2, LOWEST + 1000)

const free = (port) =>
  new Promise((resolve) => {
    const server = net.createServer()
    server.once('error', () => resolve(false))
    server.listen(port, '127.0.0.1', () => server.close(() => resolve(true)))
  })

for (let tries = 0; tries < 200; tries++) {
  const port = LOWEST + Math.floor(Math.random() * (highest - LOWEST))
  if ((await free(port)) && (await free(port + 1))) {
    console.log(port)
    process.exit(0)
  }
}
console.error(`no two free ports in a row between ${LOWEST} and ${highest + 1}`)
process.exit(1)
