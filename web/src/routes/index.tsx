import { createFileRoute } from '@tanstack/react-router'
import { HomeRedirect } from '@/features/workspaces/HomeRedirect'

export const Route = createFileRoute('/')({ component: HomeRedirect })
