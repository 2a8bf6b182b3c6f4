// A benchmark's child process that loads the server in turns: it runs each turn it is sent and
// answers what the turn did, until it is sent 'done'.
import { fork, type ChildProcess } from 'node:child_process'
import type { Run } from './load-figures'

export class LoadProcess<Turn> {
  private readonly child: ChildProcess

  /** Starts `script` (a benchmark's own file, run as its load side) with `args`. */
  constructor(script: string, args: string[]) {
    this.child = fork(script, args, { execArgv: ['--import', 'tsx'], stdio: 'inherit' })
  }

  /** The child's process id, for reading what it used. */
  get pid(): number {
    return this.child.pid ?? 0
  }

  run(turn: Turn): Promise<Run> {
    return new Promise((resolve, reject) => {
      const onExit = (code: number | null) => reject(new Error(`load process exited with ${code}`))
      this.child.once('exit', onExit)
      this.child.once('message', (run: Run) => {
        this.child.off('exit', onExit)
        resolve(run)
      })
      this.child.send(turn as object)
    })
  }

  async stop(): Promise<void> {
    if (this.child.exitCode !== null) return
    const exited = new Promise((resolve) => this.child.once('exit', resolve))
    this.child.send('done')
    await exited
  }
}

/**
 * The child's side: runs each turn it is sent and answers what the turn did, until it is sent
 * 'done', then runs `onDone` and exits. A failed turn ends the process, which the parent's run reports.
 */
export function serveTurns<Turn>(
  run: (turn: Turn) => Promise<Run>,
  onDone: () => Promise<unknown> = async () => undefined,
): void {
  process.on('message', (message: Turn | 'done') => {
    if (message === 'done') {
      void onDone().then(() => process.exit(0))
      return
    }
    run(message).then(
      (done) => process.send!(done),
      (err: unknown) => {
        console.error(err)
        process.exit(1)
      },
    )
  })
}

/** Ends the process when a benchmark's work ends: 0, or 1 with the error printed. */
export function exitWhenDone(work: Promise<unknown>): void {
  work.then(
    () => process.exit(0),
    (err: unknown) => {
      console.error(err)
      process.exit(1)
    },
  )
}
