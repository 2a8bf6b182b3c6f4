type SignOutTask = () => Promise<void>

const tasks = new Set<SignOutTask>()

/** Work that needs the session and must finish before a sign-out ends it; returns the unregister. */
export function beforeSignOut(task: SignOutTask): () => void {
  tasks.add(task)
  return () => {
    tasks.delete(task)
  }
}

/** Runs every registered task, waiting at most `limitMs` so that a slow backend never blocks a sign-out. */
export async function runSignOutTasks(limitMs = 3000): Promise<void> {
  let timer: ReturnType<typeof setTimeout> | undefined
  const limit = new Promise<void>((resolve) => {
    timer = setTimeout(resolve, limitMs)
  })
  await Promise.race([Promise.allSettled([...tasks].map((task) => task())), limit])
  clearTimeout(timer)
}
