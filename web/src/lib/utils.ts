import { clsx, type ClassValue } from 'clsx'
import { mergeClasses } from './class-merges'

/** Joins class names and resolves Tailwind conflicts so that a later class wins. */
export function cn(...inputs: ClassValue[]): string {
  return mergeClasses(clsx(inputs))
}
